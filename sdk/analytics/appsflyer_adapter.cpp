/*
 * Connects AppsFlyer to the game: it starts the SDK, keeps the first attribution record and makes
 * invite links. Callbacks arrive at receiver objects, which post them to the main thread, where
 * the live adapter or FinishInvite handles them. An attribution record is cached in memory, saved
 * in the player prefs and published to the backend facts and the device manager. Once a record
 * that is no longer initial is held, later conversion answers do not replace it. Invite links are
 * cached in the prefs under a key made from the request, so the same request is answered without
 * asking AppsFlyer again.
 */
#include "sdk/analytics/appsflyer_adapter.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/prefs/prefs.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/appsflyer_conversion.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/events.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/core/voq_log.h"
#include "sdk/net/attribution_facts.h"

namespace VOQ {
namespace {

VOQAppsflyerAdapter* g_instance = nullptr;
// Empty means not loaded yet. It belongs to the process rather than to an adapter, so it outlives
// the component.
std::optional<AFConversionInfo> g_conversionInfo;

bool HasAppKey() {
  // The shared pointer is held in a local so the config stays alive during the check; a missing
  // config counts as having no key.
  const std::shared_ptr<VOQConfig> config = VOQConfig::Instance();
  return config && !config->appKey.empty();
}

// What the backend calls and the event store read of a record that attribution reached.
void Publish(const AFConversionInfo& info) {
  // IsInitial works on a copy, so the caller's record stays as it was. A record that is still
  // initial publishes nothing.
  AFConversionInfo copy = info;
  if (IsInitial(copy)) return;
  AttributionFacts::Set({copy.channel, copy.siteId});
  VOQDeviceMgr::SetAfInfo(copy.conversionData);
}

AFConversionInfo LoadStored() {
  const std::string json = engine::PlayerPrefs().GetString(VOQAppsflyerAdapter::kConversionPrefKey);
  AFConversionInfo info;
  if (!json.empty()) {
    // Text that does not parse is logged and leaves the default record, so a damaged entry does
    // not stop start-up.
    if (std::optional<AFConversionInfo> stored = ConversionInfoFromJson(json))
      info = std::move(*stored);
    else
      VOQLog::LogError("AppsFlyer: the stored attribution record is unreadable; waiting again");
  }
  IsInitial(info);
  return info;
}

}  // namespace

// Moves AppsFlyer's conversion callbacks to the main thread and the live adapter.
class VOQAppsflyerAdapter::Receiver final : public AppsFlyerReceiver {
 public:
  void onConversionDataSuccess(const std::string& data) override {
    // The text is captured by value because the call runs later, when the callback's reference may
    // no longer be valid.
    Post([data](VOQAppsflyerAdapter& a) { a.onConversionDataSuccess(data); });
  }
  void onConversionDataFail(const std::string& error) override {
    Post([error](VOQAppsflyerAdapter& a) { a.onConversionDataFail(error); });
  }
  void onAppOpenAttribution(const std::string& data) override {
    Post([data](VOQAppsflyerAdapter& a) { a.onAppOpenAttribution(data); });
  }
  void onAppOpenAttributionFailure(const std::string& error) override {
    Post([error](VOQAppsflyerAdapter& a) { a.onAppOpenAttributionFailure(error); });
  }
  void onInviteLinkGenerated(const std::string&) override {}
  void onInviteLinkGeneratedFailure(const std::string&) override {}
  void onOpenStoreLinkGenerated(const std::string& link) override {
    Post([link](VOQAppsflyerAdapter& a) { a.onOpenStoreLinkGenerated(link); });
  }

 private:
  static void Post(std::function<void(VOQAppsflyerAdapter&)> call) {
    MainThreadDispatcher::Enqueue([call = std::move(call)] {
      // The adapter is looked up when the posted call runs, not when it is posted, since it may be
      // destroyed in between.
      if (VOQAppsflyerAdapter* adapter = VOQAppsflyerAdapter::Instance())
        call(*adapter);
      else
        VOQLog::LogWarning("AppsFlyer: a callback came after the adapter was gone; dropped");
    });
  }
};

// The answer to one invite-link request, with that request's cache key and callback.
class VOQAppsflyerAdapter::InviteReceiver final : public AppsFlyerReceiver {
 public:
  InviteReceiver(std::string cacheKey, InviteLinkDone done)
      : cacheKey_(std::move(cacheKey)), done_(std::move(done)) {}

  void onInviteLinkGenerated(const std::string& link) override {
    // exchange returns the previous value: false for the first answer, true for any later one.
    // Being atomic, it lets only one of two racing answers through, whether success or failure.
    if (answered_.exchange(true)) return;
    // FinishInvite needs no adapter, so the caller still gets its answer if the component was
    // destroyed while the request was under way.
    MainThreadDispatcher::Enqueue(
        [key = cacheKey_, done = done_, link] { FinishInvite(key, done, link); });
  }
  void onInviteLinkGeneratedFailure(const std::string& error) override {
    if (answered_.exchange(true)) return;
    MainThreadDispatcher::Enqueue([key = cacheKey_, done = done_, error] {
      VOQLog::LogError("AppsFlyer: invite link failed: " + error);
      FinishInvite(key, done, std::nullopt);
    });
  }
  void onConversionDataSuccess(const std::string&) override {}
  void onConversionDataFail(const std::string&) override {}
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  void onOpenStoreLinkGenerated(const std::string&) override {}

 private:
  std::string cacheKey_;
  InviteLinkDone done_;
  // The first answer counts; AppsFlyer answering twice does not call the caller twice.
  std::atomic<bool> answered_{false};
};

VOQAppsflyerAdapter::VOQAppsflyerAdapter(std::shared_ptr<AppsFlyerSdk> appsFlyer)
    : appsFlyer_(std::move(appsFlyer)), receiver_(std::make_shared<Receiver>()) {}

VOQAppsflyerAdapter* VOQAppsflyerAdapter::Instance() {
  return g_instance;
}

void VOQAppsflyerAdapter::Awake() {
  g_instance = this;
}

void VOQAppsflyerAdapter::OnDestroy() {
  // Only the registered adapter may clear the pointer. If B woke after A, destroying A must leave
  // B registered.
  if (g_instance == this) g_instance = nullptr;
}

void VOQAppsflyerAdapter::StartSdk(const std::string& devKey, const std::string& appId,
                                   bool debug) {
  // AppsFlyer's answers travel through the dispatcher; without one they would never arrive.
  if (!MainThreadDispatcher::Instance()) gameObject().AddComponent<MainThreadDispatcher>();
  // The debug flag is set before InitSdk so that it already applies during start-up.
  appsFlyer_->SetIsDebug(debug);
  appsFlyer_->InitSdk(devKey, appId);
  appsFlyer_->StartSdk();
  appsFlyer_->GetConversionData(receiver_);
}

std::string VOQAppsflyerAdapter::AppsFlyerId() const {
  return appsFlyer_->GetAppsFlyerId();
}

const AFConversionInfo& VOQAppsflyerAdapter::conversionInfo() {
  // The first read has side effects: it loads the saved record and publishes it. Later reads
  // return the cached one.
  if (!g_conversionInfo) {
    g_conversionInfo = LoadStored();
    Publish(*g_conversionInfo);
  }
  return *g_conversionInfo;
}

void VOQAppsflyerAdapter::SetConversionInfo(AFConversionInfo info) {
  // The prefs are written before info is moved into the cache, as it must not be read afterwards.
  // A failed save is only logged: the new record still applies for this run but may be missing at
  // the next start.
  engine::Prefs& prefs = engine::PlayerPrefs();
  prefs.SetString(kChannelPrefKey, info.channel);
  prefs.SetString(kConversionPrefKey, ConversionInfoToJson(info));
  if (!prefs.Save()) VOQLog::LogError("AppsFlyer: the attribution record could not be saved");
  g_conversionInfo = std::move(info);
  Publish(*g_conversionInfo);
}

void VOQAppsflyerAdapter::ForgetConversionInfo() {
  // Clears the memory only. The saved record stays, so the next conversionInfo call loads and
  // publishes it again.
  g_conversionInfo.reset();
}

void VOQAppsflyerAdapter::onConversionDataSuccess(const std::string& data) {
  VOQLog::Log("AppsFlyer: conversion data " + data);
  if (data.empty()) return;
  // Tracked before the check for an earlier attribution, so each non-empty answer leaves this
  // event even when its record is not used. The view selects the overload that takes the payload
  // as info JSON.
  Analytics::Track(kConversionDataEvent, std::string_view(data));

  AFConversionInfo record = ConversionInfoFromData(data);
  AFConversionInfo stored = conversionInfo();
  if (!IsInitial(stored)) return;  // only the first attribution counts

  // Saving and publishing come before the user info is sent and the listeners are told, so both
  // happen with the new record in place.
  SetConversionInfo(record);
  const AFConversionInfo& kept = conversionInfo();
  // Without an app key the attribution event and the user info are skipped, but listeners still
  // hear that attribution finished.
  if (HasAppKey()) {
    Analytics::Track(kAttributionEvent, {kChannelKey, kept.channel});
    BigDataManager::getInstance()->SendUserInfo("");
  }
  Events::OnConversionDataFinish(kept);
}

void VOQAppsflyerAdapter::onConversionDataFail(const std::string& error) {
  VOQLog::LogError("AppsFlyer: conversion data failed: " + error);
  AFConversionInfo record;
  record.message = error;
  record.success = false;
  AFConversionInfo stored = conversionInfo();
  if (!IsInitial(stored)) return;
  // The failed record is handed to listeners without being saved, so a later success can still
  // become the first attribution.
  Events::OnConversionDataFinish(record);
  if (HasAppKey()) {
    BigDataManager::getInstance()->SendUserInfo("");
    Analytics::Track(kAttributionFailEvent, {kErrorKey, error});
  }
}

void VOQAppsflyerAdapter::onAppOpenAttribution(const std::string& data) {
  VOQLog::Log("AppsFlyer: app-open attribution " + data);
}

void VOQAppsflyerAdapter::onAppOpenAttributionFailure(const std::string& error) {
  VOQLog::LogWarning("AppsFlyer: app-open attribution failed: " + error);
}

void VOQAppsflyerAdapter::onOpenStoreLinkGenerated(const std::string&) {}

std::string VOQAppsflyerAdapter::InviteCacheKey(
    const std::string& oneLinkId, const std::map<std::string, std::string>& parameters) {
  // Both std::map and this json type order keys, so equal parameters always give the same text and
  // thus the same cache key, whatever order they were added in: b=2 then a=1 is hashed as
  // {"a":"1","b":"2"}.
  const nlohmann::json json(parameters);
  return oneLinkId +
         Utils::MD5String(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The callback may run before this method returns, for an empty id, a cached link or a missing
// adapter; otherwise it comes later through the dispatcher. Callers must cope with both, and may
// pass an empty callback.
void VOQAppsflyerAdapter::GenerateInviteLink(const std::string& oneLinkId,
                                             const std::map<std::string, std::string>& parameters,
                                             InviteLinkDone done) {
  if (oneLinkId.empty()) {
    VOQLog::LogError("AppsFlyer: no one-link id for the invite link");
    if (done) done(std::nullopt);
    return;
  }
  const std::string key = InviteCacheKey(oneLinkId, parameters);
  // The cache is read before the adapter is needed, so a known link is available even when none is
  // live.
  const std::string cached = engine::PlayerPrefs().GetString(key);
  if (!cached.empty()) {
    if (done) done(cached);
    return;
  }
  VOQAppsflyerAdapter* adapter = Instance();
  if (!adapter) {
    VOQLog::LogError("AppsFlyer: not started; no invite link");
    if (done) done(std::nullopt);
    return;
  }
  // The one-link id is set on the shared SDK object, so it has to precede the request that uses
  // it.
  adapter->appsFlyer_->SetAppInviteOneLinkId(oneLinkId);
  adapter->appsFlyer_->GenerateUserInviteLink(
      parameters, std::make_shared<InviteReceiver>(key, std::move(done)));
}

void VOQAppsflyerAdapter::FinishInvite(const std::string& cacheKey, const InviteLinkDone& done,
                                       const std::optional<std::string>& link) {
  // An empty link counts as a failure and is not saved; the lookup reads empty text as no entry
  // anyway.
  if (link && !link->empty()) {
    engine::PlayerPrefs().SetString(cacheKey, *link);
    engine::PlayerPrefs().Save();
  }
  if (done) done(link && !link->empty() ? link : std::nullopt);
}

}  // namespace VOQ
