#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "sdk/analytics/appsflyer_sdk.h"
#include "sdk/core/af_conversion_info.h"

namespace VOQ {

// AppsFlyer on the persistent object the start-up chain makes for it. Its main work is the
// install's attribution: the first conversion data (or its failure) becomes the AFConversionInfo
// record, stored in the player preferences, reported to analytics and the event store, and
// announced with Events::OnConversionDataFinish. Only the first attribution counts: once a record
// is stored, later conversion callbacks (in this run or a later one) change nothing. A failure is
// announced but not stored, so the next run waits for attribution again.
//
// AppsFlyer calls back on its own threads; the callbacks are moved to the main thread through the
// MainThreadDispatcher and dropped when the adapter is gone by then. Main thread.
class VOQAppsflyerAdapter final : public engine::Component {
 public:
  static constexpr std::string_view kChannelPrefKey = "voq_af_channel";
  static constexpr std::string_view kConversionPrefKey = "voq_af_conversion";
  // Analytics events: the raw conversion data, the attribution and its failure.
  static constexpr std::string_view kConversionDataEvent = "af_conversion_data";
  static constexpr std::string_view kAttributionEvent = "af_attribution";
  static constexpr std::string_view kAttributionFailEvent = "af_attribution_fail";
  static constexpr std::string_view kChannelKey = "channel";
  static constexpr std::string_view kErrorKey = "error";

  // The invite link, or nullopt when none could be had.
  using InviteLinkDone = std::function<void(const std::optional<std::string>& link)>;

  // Drives `appsFlyer` (the installed platform's, SdkPlatform::appsFlyer, as the start-up adds it;
  // not null) for its whole life.
  explicit VOQAppsflyerAdapter(std::shared_ptr<AppsFlyerSdk> appsFlyer);

  // The live adapter, or null.
  static VOQAppsflyerAdapter* Instance();

  // Sets the debug mode, initialises AppsFlyer with the key and app id, starts it and asks for
  // the conversion data.
  void StartSdk(const std::string& devKey, const std::string& appId, bool debug);
  // AppsFlyer's own id of this device.
  std::string AppsFlyerId() const;

  // The attribution record: the one in memory, else the stored one, else a new initial record.
  static const AFConversionInfo& conversionInfo();
  // Keeps `info` and stores its channel and JSON, saving the preferences.
  static void SetConversionInfo(AFConversionInfo info);
  // Drops the record held in memory; the next read takes the stored one (a new process).
  static void ForgetConversionInfo();

  // AppsFlyer's callbacks, on the main thread.
  void onConversionDataSuccess(const std::string& data);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& data);
  void onAppOpenAttributionFailure(const std::string& error);
  void onOpenStoreLinkGenerated(const std::string& link);

  // A user invite link for these parameters, asked of AppsFlyer once per one-link id and
  // parameters and answered from the preferences after that. Each request keeps its own cache key
  // and callback, so answers to overlapping requests cannot cross. `done` (may be empty) is called
  // once: with the link, or with nullopt for an empty one-link id, a failed generation or no
  // adapter.
  static void GenerateInviteLink(const std::string& oneLinkId,
                                 const std::map<std::string, std::string>& parameters,
                                 InviteLinkDone done);
  // The preference key under which the link for these parameters is kept.
  static std::string InviteCacheKey(const std::string& oneLinkId,
                                    const std::map<std::string, std::string>& parameters);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  class Receiver;
  class InviteReceiver;

  static void FinishInvite(const std::string& cacheKey, const InviteLinkDone& done,
                           const std::optional<std::string>& link);

  std::shared_ptr<AppsFlyerSdk> appsFlyer_;
  std::shared_ptr<Receiver> receiver_;
};

}  // namespace VOQ
