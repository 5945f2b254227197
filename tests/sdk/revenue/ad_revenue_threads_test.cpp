/*
 * Checks that revenue which starts on another thread is handled on the main one. The first test
 * runs the facade on a simulated MAX SDK and compares each impression's revenue across all the
 * reports; the second calls a fake SDK from a thread of its own. Handling is queued for the
 * MainThreadDispatcher in the fixture's world, so results appear only when frames advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/simulated_max_sdk.h"
#include "sdk/core/events.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "tests/sdk/ads/ad_test_support.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/revenue/revenue_fixture.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ {
namespace {

using Texts = AdRevenueTexts;

// The facade on the simulated MAX SDK, whose events (revenue among them) arrive on the simulated
// network's worker thread.
class SimulatedRevenueTest : public testing::FacadeTest, protected testing::RevenueRecorders {
 protected:
  SimulatedRevenueTest() {
    VOQConfig c;
    c.maxAppKey = "a-max-key";
    c.videoUnitId = "video";
    c.insUnitId = "ins";
    config.emplace(c);
    // Runs the queued work during frames; without this component no callback would reach the
    // listeners.
    world.CreateObject("dispatcher").AddComponent<MainThreadDispatcher>();
    Ad::Reset();
    // With a full fill rate, one second to load and five to show, the frame times below are long
    // enough to be certain of an ad.
    platform::SimulatedUnitSettings settings;
    settings.fillRate = 1;
    settings.loadLatency = 1;
    settings.showSeconds = 5;
    settings.networkName = "AppLovin";
    max->network().SetDefaultSettings(settings);
    maxInstalled.emplace([this](SdkPlatform& p) {
      p.max = max;
      p.adReports = nullptr;
    });
    // Ties the simulated SDK to the test's world, whose frames the tests step by hand.
    max->FollowWorld(world);
    AdEnvironment environment;
    environment.fetchStrategy = [](std::string_view biz, AdEnvironment::StrategyDone done) {
      if (biz != Ad::kCommonConfigBizCode) return done(false, {});
      OrbData entry;
      entry.fields.push_back({std::string(Ad::kCommonConfigKey), R"({"mtgRoasOpen":true})"});
      done(true, {entry});
    };
    SetEnvironment(environment);
    Events::onRevenuePaid.Add(Delegate<double>::Keyed(this, [this](double revenue) {
      paid.push_back(revenue);
      // Records the thread of each delivery, so a handler run directly on the worker would be
      // noticed.
      paidOn.push_back(std::this_thread::get_id());
    }));
  }
  ~SimulatedRevenueTest() override {
    // The event outlives the fixture, so the callback that captures this is taken off first.
    Events::onRevenuePaid.Remove(Delegate<double>::Keyed(this, {}));
    Ad::Reset();
    maxInstalled.reset();
    // Work queued by a worker during the test would otherwise run in the next test's first frame.
    frames.Step(1.0 / 60.0);  // leaves the process-wide queue empty
  }

  testing::TempPlayerPrefs prefs;
  std::optional<ScopedConfig> config;
  engine::World world;
  // Holds on to world, so it must be declared after it.
  engine::SteppedFrames frames{world};
  std::shared_ptr<platform::SimulatedMaxSdk> max = std::make_shared<platform::SimulatedMaxSdk>(5);
  std::optional<ScopedSdkPlatform> maxInstalled;
  std::vector<double> paid;
  std::vector<std::thread::id> paidOn;
};

TEST_F(SimulatedRevenueTest, EverySimulatedImpressionsRevenueReachesEveryReportOnTheMainThread) {
  testing::StartFirebase(world, [this] { frames.Step(1.0 / 60.0); });
  Ad::Init();
  // Two seconds cover initialization and the one-second load.
  frames.Run(2.0);
  std::vector<double> shown;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Ad::IsVideoAvailable());
    // Read before the show, because a new ad with another revenue is loaded once this one is over.
    shown.push_back(Ad::RewardVideo()->GetAdInfo().revenue);
    Ad::ShowVideo("pass_video", nullptr, nullptr);
    // Five seconds of show and one of loading fit into seven, so the next pass finds an ad ready.
    frames.Run(7.0);
  }
  ASSERT_TRUE(Ad::IsInterstitialAvailable());
  shown.push_back(Ad::Interstitial()->GetAdInfo().revenue);
  Ad::ShowInterstitial("pass_ins", nullptr, nullptr);
  frames.Run(7.0);

  // Compares values and order; the checks below index the other lists by shown, which holds four
  // revenues.
  ASSERT_EQ(paid, shown);
  for (const std::thread::id thread : paidOn) EXPECT_EQ(thread, std::this_thread::get_id());

  const auto records = [&] {
    std::vector<double> revenues;
    for (const testing::StoredEvent& event : Stored())
      if (event.name == Texts::kMaxRevenueEvent) revenues.push_back(event.info["Revenue"]);
    return revenues;
  }();
  EXPECT_EQ(records, shown);

  const auto firebaseEvents = FirebaseEvents(Texts::kFirebaseRevenueEvent);
  ASSERT_EQ(firebaseEvents.size(), shown.size());
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(testing::Number(firebaseEvents[i].parameters, Texts::kFirebaseValueParameter),
              shown[i]);

  const auto afEvents = AfEvents(std::string(Texts::kAfRevenueEvent));
  ASSERT_EQ(afEvents.size(), shown.size());
  // The text sent to AppsFlyer must have enough digits to parse back to exactly the same double.
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(std::stod(testing::Value(afEvents[i].values, Texts::kAfRevenueKey)), shown[i]);

  const auto plugin = mintegral->reports();
  ASSERT_EQ(plugin.size(), shown.size());
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(plugin[i].adInfo.revenue, shown[i]);

  // Three videos and one interstitial make four shows, of which three are rewarded.
  EXPECT_EQ(AdCounters::ShowCount(), 4);
  EXPECT_EQ(AdCounters::RewardShowCount(), 3);
  EXPECT_EQ(AdCounters::DailyShowCount(), 4);
}

// A revenue callback made on a thread of the vendor's runs nothing there: it is handled by the
// next frame on the main thread.
TEST_F(SimulatedRevenueTest, ARevenueCallbackFromAWorkerThreadIsHandledOnTheMainThread) {
  auto fake = std::make_shared<testing::FakeMaxSdk>();
  // Replaces the simulated SDK before Init, so the facade puts its listeners on the fake. The fake
  // never reports that it is initialized, so revenue has to be handled without that.
  const ScopedSdkPlatform withFake([&](SdkPlatform& p) { p.max = fake; });
  Ad::Init();
  std::thread vendor([&] {
    fake->Emit(MaxAdFormat::Interstitial, [](MaxFullScreenListener& listener) {
      listener.OnAdRevenuePaid("ins", testing::FakeMaxSdk::Info("ins", 0.03, "AppLovin"));
    });
  });
  // After the join the worker's callback has finished and its effects can be read here, so an
  // empty list means that the work was queued and not merely late.
  vendor.join();
  EXPECT_TRUE(paid.empty());
  EXPECT_TRUE(appsFlyer->events().empty());
  frames.Step(1.0 / 60.0);
  EXPECT_EQ(paid, std::vector<double>{0.03});
  ASSERT_EQ(paidOn.size(), 1u);
  EXPECT_EQ(paidOn[0], std::this_thread::get_id());
  EXPECT_EQ(AfEvents(std::string(Texts::kAfRevenueEvent)).size(), 1u);
  EXPECT_EQ(mintegral->reports().size(), 1u);
}

}  // namespace
}  // namespace VOQ
