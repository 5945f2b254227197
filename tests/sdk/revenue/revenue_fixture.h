#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/world.h"
#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/firebase/firebase_stand_in.h"
#include "platform/revenue/mintegral_revenue_recorder.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_counters.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/ad_revenue.h"
#include "sdk/ads/ad_revenue_plugin.h"
#include "sdk/analytics/firebase_adapter.h"
#include "sdk/analytics/firebase_sdk.h"
#include "tests/sdk/analytics/facade_fixture.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ::testing {

// Firebase that passes its dependency check inside the call and answers nothing else; the
// adapter still takes the answer on the main thread. Its events go nowhere.
class ReadyFirebase final : public FirebaseSdk {
 public:
  void LogEvent(std::string_view, const FirebaseParameters&) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void CheckAndFixDependencies(std::function<void(FirebaseDependencyStatus)> done) override {
    done(FirebaseDependencyStatus::Available);
  }
  void GetAnalyticsInstanceId(
      std::function<void(const FirebaseTaskResult&, const std::string&)>) override {}
  void SetMessagingHandlers(std::function<void(const std::string&)>,
                            std::function<void(const FirebaseMessage&)>) override {}
  void ClearMessagingHandlers() override {}
  void SubscribeToTopic(const std::string&, TaskDone) override {}
  void RequestNotificationPermission(TaskDone) override {}
  bool TokenRegistrationOnInitEnabled() const override { return false; }
  void SetTokenRegistrationOnInitEnabled(bool) override {}
};

// The vendors' stand-ins and the revenue plug-in's recorder installed, an event store of the
// test's own, and the active day under the test's control (1 unless set).
class RevenueRecorders {
 public:
  RevenueRecorders() { SetActiveDay(1); }
  ~RevenueRecorders() { AdEnvironment::Set({}); }
  RevenueRecorders(const RevenueRecorders&) = delete;
  RevenueRecorders& operator=(const RevenueRecorders&) = delete;

  void SetActiveDay(int day) {
    activeDay = day;
    AdEnvironment environment = baseEnvironment;
    environment.activeDay = [this] { return activeDay; };
    AdEnvironment::Set(std::move(environment));
  }
  // Keeps the test's other environment answers (the strategy, say) beside the active day.
  void SetEnvironment(AdEnvironment environment) {
    baseEnvironment = std::move(environment);
    SetActiveDay(activeDay);
  }

  // The AppsFlyer events with this name.
  std::vector<platform::AppsFlyerStandIn::Event> AfEvents(const std::string& name) const {
    std::vector<platform::AppsFlyerStandIn::Event> found;
    for (const auto& event : appsFlyer->events())
      if (event.name == name) found.push_back(event);
    return found;
  }
  std::vector<std::string> AfNames() const {
    std::vector<std::string> names;
    for (const auto& event : appsFlyer->events()) names.push_back(event.name);
    return names;
  }
  std::vector<platform::FirebaseStandIn::Event> FirebaseEvents(std::string_view name) const {
    std::vector<platform::FirebaseStandIn::Event> found;
    for (const auto& event : firebase->events())
      if (event.name == name) found.push_back(event);
    return found;
  }

  int activeDay = 1;
  AdEnvironment baseEnvironment;
  std::shared_ptr<platform::FirebaseStandIn> firebase =
      std::make_shared<platform::FirebaseStandIn>();
  std::shared_ptr<platform::AppsFlyerStandIn> appsFlyer =
      std::make_shared<platform::AppsFlyerStandIn>();
  std::shared_ptr<platform::MintegralRevenueRecorder> mintegral =
      std::make_shared<platform::MintegralRevenueRecorder>();
  ScopedSdkPlatform platform{[this](SdkPlatform& p) {
    p.firebase = firebase;
    p.appsFlyer = appsFlyer;
    p.revenue = mintegral;
  }};
};

// Puts a Firebase adapter that passes its dependency check on an object of `world`; Firebase
// counts as initialised once `frame` has run the adapter's start and the answer.
template <class Frame>
void StartFirebase(engine::World& world, Frame&& frame) {
  world.CreateObject("Firebase")
      .AddComponent<VOQFirebaseAdapter>(std::make_shared<ReadyFirebase>());
  for (int i = 0; i < 3 && !VOQFirebaseAdapter::isFirebaseInitialized(); ++i) frame();
  ASSERT_TRUE(VOQFirebaseAdapter::isFirebaseInitialized());
}

inline std::string Value(const std::map<std::string, std::string>& values, std::string_view key) {
  const auto it = values.find(std::string(key));
  return it == values.end() ? "<none>" : it->second;
}

inline double Number(const FirebaseParameters& parameters, std::string_view key) {
  const auto it = parameters.find(std::string(key));
  return it == parameters.end() ? -1 : std::get<double>(it->second);
}

inline std::string Label(const FirebaseParameters& parameters, std::string_view key) {
  const auto it = parameters.find(std::string(key));
  return it == parameters.end() ? "<none>" : std::get<std::string>(it->second);
}

}  // namespace VOQ::testing
