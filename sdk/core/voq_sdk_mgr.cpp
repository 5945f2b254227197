/*
 * Runs the start-up chain: Login builds the persistent SDK object with its backend services, asks
 * for the device's unique id, waits for attribution, logs in, fetches the start-up strategy and
 * completes. Each Login call has its own Context, which keeps its callback from running twice,
 * while the user record, session stamp and throttle flag sit in one static state shared by the
 * calls. A step may answer inside the call that asked for it, so the guards are set before the
 * next step runs. The same component follows pause, resume and quit to track sessions and save
 * unsent events.
 */
#include "sdk/core/voq_sdk_mgr.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/analytics/ad_event_tracker.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/af_conversion_info.h"
#include "sdk/core/delayed_calls.h"
#include "sdk/core/events.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/startup_parts.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/core/voq_log.h"
#include "sdk/net/attribution_facts.h"
#include "sdk/net/config_services.h"
#include "sdk/net/http_net_config_sources.h"
#include "sdk/net/http_stat.h"
#include "sdk/net/net_config_mgr.h"
#include "sdk/net/server_time_mgr.h"

namespace VOQ {
namespace {

std::string NowMillisText() {
  return std::to_string(Utils::ToMilliseconds(Utils::LocalNow()));
}

struct ChainState {
  std::optional<VOQUserInfo> user;
  // True once the app start and first session start were tracked; pause and resume send session
  // events only after that.
  bool started = false;
  // Turned on by a strategy answer; only Reset turns it off again.
  bool trackThrottle = false;
  bool editor = false;
  std::string sessionStartMillis = NowMillisText();
  // Set by Awake and cleared by OnDestroy, so it is null while no SDK object lives.
  VOQSDKMgr* manager = nullptr;
  // Login calls still waiting for the attribution event, keyed by their context.
  std::vector<const void*> waiting;
};

// Made when the program loads, which stamps the first session's start.
ChainState state;

// Objects already being destroyed are passed over, so a Login made after the old root was
// destroyed builds a new one. The walk goes on after a hit; the test of found keeps the first
// match.
engine::GameObject* FindRoot(const engine::World& world, std::string_view name) {
  engine::GameObject* found = nullptr;
  world.ForEachRoot([&](engine::GameObject& root) {
    if (!found && root.name() == name && !root.IsDestroying()) found = &root;
  });
  return found;
}

// The text of an extra-dictionary entry as a number; nullopt (logged) when missing or not one.
template <class T>
std::optional<T> ExtraNumber(const nlohmann::json& extra, std::string_view key) {
  const auto entry = extra.is_object() ? extra.find(key) : extra.end();
  if (entry == extra.end()) {
    VOQLog::LogWarning("startup: the login answer has no \"" + std::string(key) + "\"");
    return std::nullopt;
  }
  // The value may come as the string "3" or the number 3; dump turns the latter into the same
  // text, so both read as 3.
  const std::string text = entry->is_string() ? entry->get<std::string>() : entry->dump();
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed. Read as an int, "12abc" stops at the a and "3.5" at the
  // point, and both give nullopt.
  if (error != std::errc() || end != text.data() + text.size()) {
    VOQLog::LogWarning("startup: \"" + std::string(key) + "\" of the login answer is not a number");
    return std::nullopt;
  }
  return value;
}

// Month and day are padded to two digits, so month 3, day 5 reads 03-05. The time part is fixed at
// midnight, which makes all texts of one day equal.
std::string DateText(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u 00:00:00", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The delegate is matched by its key, so an empty one with the same key takes out the subscription
// made in Login. Event and list must change together, because Reset finds the subscriptions
// through the list.
void StopWaiting(const void* key) {
  Events::onConversionDataFinish.Remove(Delegate<const AFConversionInfo&>::Keyed(key, nullptr));
  std::erase(state.waiting, key);
}

}  // namespace

// One Login call: the caller's callback and how far this call went.
struct VOQSDKMgr::Context {
  OnInitCompleted onInitCompleted;
  // Set when the attribution step is taken, by an event or by the deadline; whichever comes second
  // does nothing.
  bool attributionTaken = false;
  bool completed = false;
};

void VOQSDKMgr::Login(OnInitCompleted onInitCompleted) {
  engine::World* world = engine::World::Current();
  std::shared_ptr<VOQConfig> config = VOQConfig::Instance();
  if (!world || !config) {
    VOQLog::LogError(world ? "startup: no SDK configuration" : "startup: no world to start in");
    if (onInitCompleted) onInitCompleted(false, nullptr);
    return;
  }
  auto context = std::make_shared<Context>();
  context->onInitCompleted = std::move(onInitCompleted);

  if (!FindRoot(*world, kObjectName)) {
    engine::GameObject& object = world->CreateObject(std::string(kObjectName));
    // Its Awake puts the component into the shared state, where OnUniqueIdReady looks for the
    // object that is to carry the Firebase adapter.
    object.AddComponent<VOQSDKMgr>();
    world->DontDestroyOnLoad(object);
    object.AddComponent<HttpYnd>().Init();
    object.AddComponent<HttpGame>().Init();
    object.AddComponent<HttpStrategy>().Init();
    object.AddComponent<HttpStat>().Init();
    engine::SetMinimumLogLevel(config->printLog ? engine::LogLevel::Info : engine::LogLevel::Error);
    WireSdkServices();
  }
  VOQLog::Log(std::string(kConfigLogPrefix) + config->ToString());
  VOQLog::Log(kStartLogText);
  if (config->debug) VOQDeviceMgr::ShowToast(kDebugNotice, kDebugNoticeSeconds);

  // Subscribed before the id is asked for: the id may answer at once, and the attribution with it.
  Events::onConversionDataFinish.Add(Delegate<const AFConversionInfo&>::Keyed(
      context.get(), [context](const AFConversionInfo&) { OnConversionDataReady(context); }));
  // The address serves only as a key and is not dereferenced. The subscription's shared pointer
  // keeps the context alive, so no other context can get the same address while this entry is
  // listed.
  state.waiting.push_back(context.get());
  VOQDeviceMgr::GetUniqueID([context](const std::string&) { OnUniqueIdReady(context); });
  // Attribution that never comes (no AppsFlyer key, an SDK that does not answer) must not hold
  // the start for ever: past the deadline the chain goes on as after a failed conversion answer.
  std::weak_ptr<Context> waiting = context;
  DelayedCalls::Wait(
      static_cast<float>(kAttributionDeadlineSeconds),
      [waiting] {
        // The timer holds a weak pointer, so it does not keep a finished call's context alive;
        // once that is gone there is nothing left to do.
        const std::shared_ptr<Context> late = waiting.lock();
        if (!late || late->attributionTaken) return;
        VOQLog::LogWarning("startup: no attribution data within the deadline; going on without it");
        // OnConversionDataReady ignores calls while there is no user record, so passing this case
        // on to it would leave the caller without an answer. It is closed here with failure and a
        // null record.
        if (!state.user) {
          StopWaiting(late.get());
          late->attributionTaken = true;
          VOQLog::LogError("startup: the device's unique id never came");
          Complete(late, false);
          return;
        }
        OnConversionDataReady(late);
      },
      "startup");
}

void VOQSDKMgr::OnUniqueIdReady(const std::shared_ptr<Context>&) {
  // The first id to arrive makes the record. An id answered to a later Login must not empty that
  // record or start AppsFlyer again.
  if (state.user) return;
  // Must come before InitAppsFlyer: stored attribution raises the conversion event inside that
  // call, and the event is ignored while there is no record.
  state.user.emplace();
  HttpStrategy::UserFacts = StrategyUserFacts{};
  InitAppsFlyer();
  if (state.manager)
    SdkPlatform::Current().startup->AddFirebaseAdapter(state.manager->gameObject());
  SdkPlatform::Current().startup->TrackAppStart();
  SdkPlatform::Current().startup->TrackSessionStart();
  // Before this point a pause would have sent a session end with no session start ahead of it.
  state.started = true;
}

void VOQSDKMgr::InitAppsFlyer() {
  StartupParts& parts = *SdkPlatform::Current().startup;
  const std::optional<AFConversionInfo> stored = parts.StoredAttribution();
  // Stored attribution lets a returning user's chain go on without waiting for AppsFlyer. On the
  // editor path an empty record is raised when nothing is stored, so the chain runs there too.
  // AppsFlyer is still started below; its later answer finds this step already taken.
  if (stored || state.editor) {
    Events::OnConversionDataFinish(stored.value_or(AFConversionInfo{}));
    parts.SendUserInfo("");
  }
  const std::string devKey = VOQConfig::AfDevKey();
  // With no key and nothing stored, the chain goes on only when the deadline set in Login runs
  // out.
  if (devKey.empty()) {
    VOQLog::LogError("startup: no AppsFlyer developer key; AppsFlyer does not start");
    return;
  }
  engine::World* world = engine::World::Current();
  // The named root marks AppsFlyer as started in this world, so a second one is not created.
  if (!world || FindRoot(*world, kAppsFlyerObjectName)) return;
  // The device path: the app id is the application's package identifier.
  const std::string appId = VOQDeviceMgr::Instance().pkgName();
  engine::GameObject& holder = world->CreateObject(std::string(kAppsFlyerObjectName));
  world->DontDestroyOnLoad(holder);
  parts.StartAppsFlyer(holder, devKey, appId, VOQConfig::IsDebug());
}

void VOQSDKMgr::OnConversionDataReady(const std::shared_ptr<Context>& context) {
  // Before the user record exists only an outside raiser can speak; AppsFlyer, started with the
  // record, answers again.
  if (context->attributionTaken || !state.user) return;
  context->attributionTaken = true;
  StopWaiting(context.get());
  // A user id in the record comes from an earlier login, so this call completes with success and
  // skips both the login and the strategy fetch.
  if (!state.user->Uk.empty()) {
    Complete(context, true);
    return;
  }
  SdkPlatform::Current().startup->Login(
      [context](bool success, const std::string& message, const YndLoginResponse* answer) {
        if (!success) VOQLog::LogWarning("startup: login failed: " + message);
        OnLoginFinished(context, success, answer);
      });
}

// A failed login does not end the chain: the strategy is fetched all the same, and its result, not
// the login's, is the success value that Complete reports.
void VOQSDKMgr::OnLoginFinished(const std::shared_ptr<Context>& context, bool success,
                                const YndLoginResponse* answer) {
  StartupParts& parts = *SdkPlatform::Current().startup;
  if (success && answer && state.user) {
    // Has to come first, because the event name below is built from RegisterDays: day 3 gives the
    // prefix followed by 3.
    FillUserRecord(*answer);
    parts.AFTrack(std::string(kRegisterDayEventPrefix) + std::to_string(state.user->RegisterDays));
    parts.UploadAppsflyerID(parts.AppsFlyerId());
  }
  parts.FetchStrategy(std::string(kStartupBizCode),
                      [context](bool fetched, std::vector<OrbData> list) {
                        OnStrategyFetched(context, fetched, list);
                      });
  parts.StartThrottle();
}

void VOQSDKMgr::FillUserRecord(const YndLoginResponse& answer) {
  VOQUserInfo& user = *state.user;
  user.Uk = answer.userID;
  // A missing or unreadable number becomes 0 and does not fail the login.
  user.ActiveDays = ExtraNumber<int>(answer.extra, kActiveDaysKey).value_or(0);
  user.RegisterDays = ExtraNumber<int>(answer.extra, kRegisterDaysKey).value_or(0);
  user.CreateTimeStamp = ExtraNumber<double>(answer.extra, kCreateTimeKey).value_or(0);
  // Must precede the read of GetRealTimeStamp below, so that the stamp in the record rests on this
  // answer's time.
  ServerTimeMgr::SetServerTime(answer.curTime);
  char stamp[64];
  // Rounds to three decimals by way of text: 12.34567 is printed as 12.346 and read back as that
  // number.
  std::snprintf(stamp, sizeof stamp, "%.3f", ServerTimeMgr::GetRealTimeStamp());
  user.ServerTimeStamp = std::strtod(stamp, nullptr);
  user.Now = answer.curTime;
  user.Country = answer.userCountry;
  user.InviteCode = answer.userInviteCode;
  // Published here so that the facts are in place before OnLoginFinished asks for the strategy.
  HttpStrategy::UserFacts =
      StrategyUserFacts{user.CreateTimeStamp, user.RegisterDays, user.ActiveDays};
}

void VOQSDKMgr::OnStrategyFetched(const std::shared_ptr<Context>& context, bool success,
                                  const std::vector<OrbData>& list) {
  // One matching pair in any entry turns throttling on. No pair turns it off, and a failed fetch
  // leaves the flag as it was.
  if (success)
    for (const OrbData& entry : list)
      for (const OrbKeyValue& pair : entry.fields)
        if (pair.fkey == kTrackThrottleKey && pair.fvalue == kTrackThrottleValue)
          state.trackThrottle = true;
  Complete(context, success);
}

void VOQSDKMgr::Complete(const std::shared_ptr<Context>& context, bool success) {
  // Keeps the game's callback and the completion event to one run for each Login call.
  if (context->completed) return;
  context->completed = true;
  if (state.user) VOQLog::LogSerialize(std::string(kUserLogPrefix), MaskedForLog(*state.user));
  // The Firebase adapter sets its user properties from the record now.
  Events::OnInitCompleted();
  // The game hears last, after the listeners inside the SDK. The record pointer is null when the
  // unique id never came.
  if (context->onInitCompleted) context->onInitCompleted(success, UserInfo());
}

// Called when Login builds the SDK object, before the unique id is asked for, so the sources are
// in place when the later steps need them.
void VOQSDKMgr::WireSdkServices() {
  NetConfigMgr::SetSources(std::make_shared<HttpNetConfigSources>());
  NetConfigMgr::SetStrategyIdListener(
      [](const std::string& vid) { Analytics::UpdateStrategyID(vid); });
  // Handed over as a function and not as a value, because the flag can still change when the
  // strategy answer arrives.
  Analytics::SetTrackThrottleSource(&VOQSDKMgr::IsTrackThrottle);

  AdEnvironment environment;
  // Copied at this moment, so UseEditorPath has to be called before the Login that builds the SDK
  // object for the ads to see it.
  environment.inEditor = state.editor;
  // Without a login answer the record's active day stays empty (0): nothing counts as day 1
  // unless the backend said so.
  environment.activeDay = [] { return state.user ? state.user->ActiveDays : 0; };
  // The install's media source, once attribution named one.
  environment.mediaSource = []() -> std::optional<std::string> {
    const std::string& channel = AttributionFacts::Current().channel;
    if (channel.empty()) return std::nullopt;
    return channel;
  };
  environment.today = [] {
    using namespace std::chrono;
    // The server's day is used once a server time above 0 is known, and the device's local day
    // until then, so the answer can change at login.
    if (ServerTimeMgr::GetRealTimeStamp() > 0)
      return DateText(floor<days>(ServerTimeMgr::GetRealDateTime()));
    // Rewraps the local day count as sys_days, the type DateText takes, without a zone shift; the
    // text shows the local calendar day.
    return DateText(sys_days(floor<days>(Utils::LocalNow()).time_since_epoch()));
  };
  environment.fetchStrategy = [](std::string_view bizCode, AdEnvironment::StrategyDone done) {
    SdkPlatform::Current().startup->FetchStrategy(std::string(bizCode), std::move(done));
  };
  AdEnvironment::Set(std::move(environment));
}

const VOQUserInfo* VOQSDKMgr::UserInfo() {
  return state.user ? &*state.user : nullptr;
}

bool VOQSDKMgr::IsTrackThrottle() {
  return state.trackThrottle;
}

const std::string& VOQSDKMgr::SessionStartMillis() {
  return state.sessionStartMillis;
}

void VOQSDKMgr::UseEditorPath(bool editor) {
  state.editor = editor;
}

bool VOQSDKMgr::onEditorPath() {
  return state.editor;
}

// Drops the waiting Login calls without running their callbacks. StopWaiting also erases the
// entry, which is what ends the loop.
void VOQSDKMgr::Reset() {
  while (!state.waiting.empty()) StopWaiting(state.waiting.back());
  VOQSDKMgr* manager = state.manager;
  // A fresh state also stamps a new session start. The manager is put back because its component
  // still lives and its Awake has already run.
  state = ChainState{};
  state.manager = manager;
}

void VOQSDKMgr::Awake() {
  state.manager = this;
}

void VOQSDKMgr::OnDestroy() {
  // Another component may have taken the slot since, and its entry must not be cleared by the old
  // one going away.
  if (state.manager == this) state.manager = nullptr;
}

// The event store keeps unsent rows in its pending file; it is written when the game goes to
// the background or quits, so rows tracked since the last periodic save are not lost.
namespace {
void SavePendingEvents() {
  // A null store means that there is nothing to save.
  if (const auto store = BigDataManager::existingInstance()) store->Save();
}
}  // namespace

void VOQSDKMgr::OnApplicationPause(bool paused) {
  if (paused) {
    // Tracked before the save, so that a row it adds is covered too. The stamp passed is the start
    // of the session now ending.
    if (state.started) SdkPlatform::Current().startup->TrackSessionEnd(state.sessionStartMillis);
    SavePendingEvents();
    return;
  }
  // Renewed even if the chain has not started yet, so the session end sent later measures from the
  // latest return to the foreground.
  state.sessionStartMillis = NowMillisText();
  if (state.started) SdkPlatform::Current().startup->TrackSessionStart();
}

// Saves only; the session end is sent on pause.
void VOQSDKMgr::OnApplicationQuit() {
  SavePendingEvents();
}

}  // namespace VOQ
