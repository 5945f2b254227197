#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/device_bridge.h"
#include "sdk/core/events.h"
#include "sdk/core/startup_parts.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/net/net_config_mgr.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ::testing {

// The start-up's steps, recording each call by name in one shared list. Answers wait in the
// members until the test gives them.
class RecordingParts final : public StartupParts {
 public:
  explicit RecordingParts(std::vector<std::string>& calls) : calls_(calls) {}

  std::optional<AFConversionInfo> stored;
  std::string appsFlyerId = "af-id-0001";
  HttpYnd::OnLoginComplete login;
  OnStrategyCompleted strategy;
  NetConfigMgr::Done netConfig;

  std::optional<AFConversionInfo> StoredAttribution() override { return stored; }
  void StartAppsFlyer(engine::GameObject& holder, const std::string& devKey,
                      const std::string& appId, bool) override {
    calls_.push_back("appsflyer " + devKey + " " + appId + " on " + holder.name());
  }
  std::string AppsFlyerId() override { return appsFlyerId; }
  void AddFirebaseAdapter(engine::GameObject& sdkObject) override {
    calls_.push_back("firebase on " + sdkObject.name());
  }
  void TrackAppStart() override { calls_.push_back("app start"); }
  void TrackSessionStart() override { calls_.push_back("session start"); }
  void TrackSessionEnd(const std::string& millis) override {
    calls_.push_back("session end " + millis);
  }
  void AFTrack(const std::string& eventName) override { calls_.push_back("af " + eventName); }
  void SendUserInfo(const std::string& userId) override {
    calls_.push_back("user info '" + userId + "'");
  }
  void Login(HttpYnd::OnLoginComplete done) override {
    calls_.push_back("login");
    login = std::move(done);
  }
  void UploadAppsflyerID(const std::string& id) override { calls_.push_back("upload " + id); }
  void FetchStrategy(const std::string& bizCodes, OnStrategyCompleted done) override {
    calls_.push_back("strategy " + bizCodes);
    strategy = std::move(done);
  }
  void StartAds() override { calls_.push_back("ads"); }
  void StartThrottle() override { calls_.push_back("throttle"); }
  void LoadNetConfig(NetConfigMgr::Done done) override {
    calls_.push_back("net config");
    netConfig = std::move(done);
  }
  void StartWebAds() override { calls_.push_back("web ads"); }

 private:
  std::vector<std::string>& calls_;
};

// The device helper, holding the unique-id answer until the test gives it. Records whether the
// start-up already listened for attribution when it asked.
class HeldIdBridge final : public DeviceBridge {
 public:
  explicit HeldIdBridge(std::vector<std::string>& calls) : calls_(calls) {}

  std::function<void(std::string)> answer;

  std::string CallString(std::string_view) const override { return {}; }
  bool CallBool(std::string_view) const override { return false; }
  bool IsAppInstalled(std::string_view) const override { return false; }
  void RequestUniqueId(std::function<void(std::string)> done) override {
    calls_.push_back(Events::onConversionDataFinish.HasListeners() ? "unique id, listening"
                                                                   : "unique id, deaf");
    answer = std::move(done);
  }
  void ShowToast(std::string_view, float) override {}
  void StartMail(const MailRequest&) override {}
  void OpenUrl(std::string_view) override {}
  EngineDeviceFacts EngineFacts() const override {
    return {"com.matchvault.test", "1.0", "model", "device", "English"};
  }

 private:
  std::vector<std::string>& calls_;
};

inline VOQConfig StartupConfig(std::string appKey = "startup-test-key") {
  VOQConfig config;
  config.appKey = std::move(appKey);
  config.afDevKey = "af-dev-key";
  config.printLog = true;
  return config;
}

// A world with the recording parts and the held-id device, a fresh process state each test.
class StartupTest : public ::testing::Test {
 protected:
  explicit StartupTest(VOQConfig config = StartupConfig()) : config_(std::move(config)) {}
  ~StartupTest() override {
    VOQSDKMgr::Reset();
    VOQSDKMgr::UseEditorPath(false);
    NetConfigMgr::Reset();
    NetConfigMgr::SetSources(nullptr);
    NetConfigMgr::SetStrategyIdListener(nullptr);
    Analytics::SetTrackThrottleSource(nullptr);
    AdEnvironment::Set({});
  }

  // A login answer as the account service hands it over.
  static YndLoginResponse Answer() {
    YndLoginResponse answer;
    answer.userID = "user-key-4711";
    answer.userInviteCode = "INVITE42";
    answer.curTime = "2026-03-04 05:06:07";
    answer.userCountry = "DE";
    answer.extra = {
        {"activeDays", "2"}, {"registerDays", "5"}, {"createTimeStamp", "1700000000.5"}};
    return answer;
  }

  // The game's callbacks, as text.
  OnInitCompleted GameCallback() {
    return [this](bool success, const VOQUserInfo* user) {
      calls_.push_back(std::string("game ") + (success ? "true" : "false") +
                       (user ? " with user" : " without user"));
    };
  }

  size_t CountOf(std::string_view call) const {
    return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), call));
  }

  TempPlayerPrefs prefs_;
  ScopedConfig config_;
  engine::World world_;
  std::vector<std::string> calls_;
  std::shared_ptr<RecordingParts> parts_ = std::make_shared<RecordingParts>(calls_);
  std::shared_ptr<HeldIdBridge> bridge_ = std::make_shared<HeldIdBridge>(calls_);
  ScopedSdkPlatform platform_{[this](SdkPlatform& p) {
    p.device = bridge_;
    p.startup = parts_;
  }};
};

}  // namespace VOQ::testing
