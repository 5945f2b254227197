#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "sdk/core/voq_user_info.h"
#include "sdk/net/config_records.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/strategy_names.h"

namespace VOQ {

struct AFConversionInfo;

// The SDK's start-up chain, on the SDK's persistent object. One Login turns into a logged-in,
// configured SDK, each step the callback of the one before: the SDK object and its four backend
// services, the unique id, the user record, AppsFlyer and the Firebase adapter, the analytics
// session, the attribution data, the login, the strategy and the ad throttle, then the caller's
// callback. Its collaborators outside the SDK core are reached through StartupParts.
//
// Each Login completes at most once: a second attribution event (stored attribution followed by
// AppsFlyer's own answer, say) neither logs in again nor calls back again. The user record is
// made once per process. Also reports the analytics session's end and start when the app is
// paused and resumed. Main thread.
class VOQSDKMgr final : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "VOQSDK";
  static constexpr std::string_view kAppsFlyerObjectName = "VOQAppsFlyer";
  static constexpr std::string_view kConfigLogPrefix = "SDK configuration: ";
  static constexpr std::string_view kStartLogText = "SDK start-up begins";
  static constexpr std::string_view kDebugNotice = "VOQ SDK debug mode";
  static constexpr float kDebugNoticeSeconds = 3;
  // How long the start waits for attribution data before it goes on without it.
  static constexpr double kAttributionDeadlineSeconds = 5;
  static constexpr std::string_view kUserLogPrefix = "SDK started, user: ";
  // Entries of the login answer's extra dictionary.
  static constexpr std::string_view kActiveDaysKey = "activeDays";
  static constexpr std::string_view kRegisterDaysKey = "registerDays";
  static constexpr std::string_view kCreateTimeKey = "createTimeStamp";
  // The AppsFlyer event sent after each login: the prefix and the register-day number.
  static constexpr std::string_view kRegisterDayEventPrefix = "register_day_";
  // The strategy of the start-up and its pair that turns the track throttle on.
  static constexpr std::string_view kStartupBizCode = strategy::kStartupCode;
  static constexpr std::string_view kTrackThrottleKey = strategy::kTrackThrottleKey;
  static constexpr std::string_view kTrackThrottleValue = "1";

  // Runs the chain; `onInitCompleted` (may be empty) is called once with (strategy success, user
  // record), or with (false, null) when there is no world or no configuration to start in.
  static void Login(OnInitCompleted onInitCompleted);

  // The user record; null until the device's unique id arrived.
  static const VOQUserInfo* UserInfo();
  static bool IsTrackThrottle();
  // Start time of the current analytics session, milliseconds since 1970 of the local clock as
  // decimal text; set when the program loads and again on every resume.
  static const std::string& SessionStartMillis();

  // The editor path (a test mode): attribution counts as known at once and ads show at once.
  static void UseEditorPath(bool editor);
  static bool onEditorPath();

  // Forgets the user record, the flags and the session start (a new process). The scene objects
  // are left to their world.
  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  struct Context;

  static void OnUniqueIdReady(const std::shared_ptr<Context>& context);
  static void InitAppsFlyer();
  static void OnConversionDataReady(const std::shared_ptr<Context>& context);
  static void OnLoginFinished(const std::shared_ptr<Context>& context, bool success,
                              const YndLoginResponse* answer);
  static void FillUserRecord(const YndLoginResponse& answer);
  static void OnStrategyFetched(const std::shared_ptr<Context>& context, bool success,
                                const std::vector<OrbData>& list);
  static void Complete(const std::shared_ptr<Context>& context, bool success);
  static void WireSdkServices();
};

}  // namespace VOQ
