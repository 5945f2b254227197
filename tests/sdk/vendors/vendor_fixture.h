#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "sdk/analytics/appsflyer_adapter.h"
#include "sdk/analytics/appsflyer_conversion.h"
#include "sdk/analytics/appsflyer_sdk.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/net/attribution_facts.h"
#include "tests/sdk/analytics/facade_fixture.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/core/temp_prefs.h"

namespace VOQ::testing {

inline VOQConfig VendorConfig(std::string appKey = "vendors-test-key") {
  VOQConfig config;
  config.appKey = std::move(appKey);
  config.printLog = true;
  return config;
}

// A world with a dispatcher, fresh player preferences and an event store of its own; a fresh
// process's attribution state each test.
class VendorTest : public FacadeTest {
 protected:
  explicit VendorTest(VOQConfig config = VendorConfig()) : config_(std::move(config)) {
    dispatcherObject_ = &world_.CreateObject("Dispatcher");
    dispatcherObject_->AddComponent<MainThreadDispatcher>();
    VOQAppsflyerAdapter::ForgetConversionInfo();
    AttributionFacts::Set({});
  }
  ~VendorTest() override {
    VOQAppsflyerAdapter::ForgetConversionInfo();
    AttributionFacts::Set({});
  }

  // One frame: the dispatcher hands over what the vendors posted.
  void Frame() { frames_.Step(1.0 / 60.0); }

  // A restart: the preferences are read again from their file and the record from them.
  void Restart() {
    prefs_.Reopen();
    VOQAppsflyerAdapter::ForgetConversionInfo();
  }

  // The stored events (sent ones first, then queued ones), without the user rows.
  std::vector<StoredEvent> EventRows() const {
    std::vector<StoredEvent> events;
    for (const BigData& sent : uploader->sent)
      if (sent.tableName == BigDataManager::kEventTable)
        events.push_back(Read(sent.logContent, true));
    for (const BigDataFinalData& row : BigDataManager::getInstance()->PendingRows())
      events.push_back(Read(row.logs, false));
    return events;
  }
  std::vector<std::string> StoredNames() const {
    std::vector<std::string> names;
    for (const StoredEvent& event : EventRows()) names.push_back(event.name);
    return names;
  }
  size_t UserRows() const {
    return static_cast<size_t>(std::count_if(
        uploader->sent.begin(), uploader->sent.end(),
        [](const BigData& sent) { return sent.tableName == BigDataManager::kUserTable; }));
  }

  TempPlayerPrefs prefs_;
  ScopedConfig config_;
  engine::World world_;
  engine::SteppedFrames frames_{world_};
  engine::GameObject* dispatcherObject_ = nullptr;
};

// AppsFlyer answering inside the calls, which the adapter still hands to the main thread; the
// conversion and invite receivers are kept for the test to answer. Its events go nowhere.
class FakeAppsFlyer final : public AppsFlyerSdk {
 public:
  std::vector<std::string> calls;
  std::shared_ptr<AppsFlyerReceiver> conversion;
  std::vector<std::shared_ptr<AppsFlyerReceiver>> invites;

  void LogEvent(std::string_view, const std::map<std::string, std::string>&) override {}
  void LogAdRevenue(std::string_view, std::string_view, std::string_view, double,
                    const std::map<std::string, std::string>&) override {}

  void SetIsDebug(bool debug) override { calls.push_back(debug ? "debug on" : "debug off"); }
  void InitSdk(const std::string& devKey, const std::string& appId) override {
    calls.push_back("init " + devKey + " " + appId);
  }
  void StartSdk() override { calls.push_back("start"); }
  void GetConversionData(std::shared_ptr<AppsFlyerReceiver> receiver) override {
    calls.push_back("conversion request");
    conversion = std::move(receiver);
  }
  std::string GetAppsFlyerId() const override { return "af-device-1"; }
  void SetAppInviteOneLinkId(const std::string& id) override { calls.push_back("one-link " + id); }
  void GenerateUserInviteLink(const std::map<std::string, std::string>&,
                              std::shared_ptr<AppsFlyerReceiver> receiver) override {
    calls.push_back("invite");
    invites.push_back(std::move(receiver));
  }
};

}  // namespace VOQ::testing
