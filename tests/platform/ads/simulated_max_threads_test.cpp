/*
 * Drives a simulated ad network on simulated time, checking when loads and shows deliver events
 * and in what order, then runs the SDK's ad facade over the same simulation. The network tests
 * share one path: attach a sink, choose settings, load, advance past the latency, show, advance
 * again and compare the recorded kinds. The fixture tests place a SimulatedMaxSdk in the SDK
 * platform and let stepped frames move the time instead. Settings go in before the load they are
 * meant for, and what is random follows from the seed given to the network.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "platform/ads/simulated_max_sdk.h"
#include "sdk/ads/ad.h"
#include "tests/sdk/ads/ad_test_support.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace platform {
namespace {

using Kind = SimulatedAdEvent::Kind;

// Records the delivered events. The worker writes; the test reads only after AdvanceTime, which
// returns once the worker has delivered everything due.
struct EventLog {
  std::vector<Kind> kinds;
  // Filled in step with kinds, so equal indexes belong to the same event. ShowKnobs clears kinds
  // alone, after which the two no longer line up.
  std::vector<double> revenues;
  // The sink keeps a pointer to this log, so the log must stay in place while time is still being
  // advanced on the network.
  void Attach(SimulatedAdNetwork& network) {
    network.SetSink([this](const SimulatedAdEvent& e) {
      kinds.push_back(e.kind);
      revenues.push_back(e.revenue);
    });
  }
};

// A fill rate of 1 makes each load succeed: a load answers after 2 simulated seconds, and a show
// lasts 10. Tests copy these settings and change single fields.
SimulatedUnitSettings Always() {
  SimulatedUnitSettings settings;
  settings.fillRate = 1;
  settings.loadLatency = 2;
  settings.showSeconds = 10;
  return settings;
}

TEST(SimulatedAdNetworkTest, NothingArrivesBeforeItsSimulatedTime) {
  SimulatedAdNetwork network(7);
  EventLog log;
  log.Attach(network);
  network.SetDefaultSettings(Always());
  network.Load("REWARDED", "u");
  network.AdvanceTime(1.9);
  EXPECT_TRUE(log.kinds.empty());
  EXPECT_FALSE(network.IsReady("REWARDED", "u"));
  // 1.9 + 0.1 reaches the latency of 2 exactly, so an event due at the current time is already
  // delivered.
  network.AdvanceTime(0.1);
  EXPECT_EQ(log.kinds, std::vector<Kind>{Kind::Loaded});
  EXPECT_TRUE(network.IsReady("REWARDED", "u"));
  EXPECT_FALSE(network.IsReady("INTER", "u")) << "formats are separate";
}

TEST(SimulatedAdNetworkTest, ALoadWhileOneIsInFlightIsReportedNotStarted) {
  SimulatedAdNetwork network(7);
  EventLog log;
  log.Attach(network);
  network.SetDefaultSettings(Always());
  // Opened before the loads, because the warning is logged during the second one.
  engine::ScopedLogCapture warnings;
  network.Load("REWARDED", "u");
  network.Load("REWARDED", "u");
  network.Load("INTER", "u");  // another format of the unit loads on its own
  network.AdvanceTime(2);
  EXPECT_EQ(network.overlappingLoads(), 1u);
  EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning, "while a load is in flight"));
  // Three loads give two events, one for each format; the overlapping call adds none of its own.
  EXPECT_EQ(log.kinds, (std::vector<Kind>{Kind::Loaded, Kind::Loaded}));
  network.Load("REWARDED", "u");  // ready: nothing to load, and nothing overlapping
  EXPECT_EQ(network.overlappingLoads(), 1u);
}

TEST(SimulatedAdNetworkTest, ASeedGivesTheSameFillsAndPrices) {
  // Plays 20 rounds on a fresh network and returns kinds and revenues as a pair, so one comparison
  // covers fills and prices. Each round waits out the 2 s load and, when filled, the 10 s show, so
  // no round begins with an ad still loading or on screen.
  const auto run = [](uint64_t seed) {
    SimulatedAdNetwork network(seed);
    EventLog log;
    log.Attach(network);
    SimulatedUnitSettings settings = Always();
    // Leaves the fill to chance; with the rate of 1 from Always the fills would be the same for
    // each seed.
    settings.fillRate = 0.5;
    network.SetDefaultSettings(settings);
    for (int i = 0; i < 20; ++i) {
      network.Load("INTER", "u");
      network.AdvanceTime(2);
      if (network.IsReady("INTER", "u")) {
        network.Show("INTER", "u");
        network.AdvanceTime(10);
      }
    }
    return std::make_pair(log.kinds, log.revenues);
  };
  EXPECT_EQ(run(42), run(42));
  // The pairs differ as soon as either the kinds or the revenues do.
  EXPECT_NE(run(42), run(43));
}

TEST(SimulatedAdNetworkTest, ShowKnobs) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and act only on the settings
    // passed in.
    void (*configure)(SimulatedUnitSettings&);
    std::vector<Kind> shown;
  };
  // Each list is the exact sequence after Show. Clicks fall between display and reward, and an
  // early close drops the reward even with the default timing. Without a fill there is no ad to
  // show, so the answer is DisplayFailed, the same as when the display itself fails.
  const std::vector<Case> cases = {
      {"reward before close",
       [](SimulatedUnitSettings&) {},
       {Kind::Displayed, Kind::Rewarded, Kind::Hidden}},
      {"reward after close",
       [](SimulatedUnitSettings& s) { s.rewardTiming = RewardTiming::AfterClose; },
       {Kind::Displayed, Kind::Hidden, Kind::Rewarded}},
      {"no reward",
       [](SimulatedUnitSettings& s) { s.rewardTiming = RewardTiming::Never; },
       {Kind::Displayed, Kind::Hidden}},
      {"early close",
       [](SimulatedUnitSettings& s) { s.earlyCloseRate = 1; },
       {Kind::Displayed, Kind::Hidden}},
      {"display failure",
       [](SimulatedUnitSettings& s) { s.displayFailureRate = 1; },
       {Kind::DisplayFailed}},
      {"two clicks",
       [](SimulatedUnitSettings& s) { s.clicks = 2; },
       {Kind::Displayed, Kind::Clicked, Kind::Clicked, Kind::Rewarded, Kind::Hidden}},
      {"no fill", [](SimulatedUnitSettings& s) { s.fillRate = 0; }, {Kind::DisplayFailed}},
  };
  for (const Case& c : cases) {
    SimulatedAdNetwork network(1);
    SimulatedUnitSettings settings = Always();
    c.configure(settings);
    network.SetUnitSettings("u", settings);
    EventLog log;
    log.Attach(network);
    network.Load("REWARDED", "u");
    network.AdvanceTime(2);
    // Drops what the load delivered, so the comparison covers the show alone.
    log.kinds.clear();
    network.Show("REWARDED", "u");
    // Twice the length of the show, which leaves room for a reward that arrives after the close.
    network.AdvanceTime(20);
    EXPECT_EQ(log.kinds, c.shown) << c.name;
  }
}

TEST(SimulatedAdNetworkTest, TheCountdownRunsOnSimulatedTime) {
  SimulatedAdNetwork network(3);
  network.SetDefaultSettings(Always());
  network.Load("REWARDED", "u");
  network.AdvanceTime(2);
  network.Show("REWARDED", "u");
  network.AdvanceTime(4);
  // The show started with 10 s to run, and 4 have passed.
  EXPECT_DOUBLE_EQ(network.CountdownRemaining("u"), 6);
  network.AdvanceTime(6);
  EXPECT_EQ(network.CountdownRemaining("u"), 0);
}

// The SDK boots against the simulated MAX units and the game asks for each format by placement.
class SimulatedMaxServesTheFacadeTest : public ::testing::Test {
 protected:
  SimulatedMaxServesTheFacadeTest() {
    VOQ::VOQConfig c;
    c.maxAppKey = "a-max-key";
    c.videoUnitId = "video";
    c.insUnitId = "ins";
    c.openUnitId = "open";
    config.emplace(c);
    // Both are reached through static calls, so state from an earlier test in the process would
    // carry over without these two resets.
    VOQ::AdEnvironment::Set({});
    VOQ::Ad::Reset();
    SimulatedUnitSettings settings = Always();
    // Shorter than in Always, so that running frames for 2 s covers a load and 6 s covers a show,
    // each with a second to spare.
    settings.loadLatency = 1;
    settings.showSeconds = 5;
    settings.networkName = "AppLovin";
    max->network().SetDefaultSettings(settings);
    platform.emplace([&](VOQ::SdkPlatform& p) {
      p.max = max;
      p.adReports = reports;
    });
    // From here the frames move the network's time, which is why the tests below step frames and
    // do not call AdvanceTime.
    max->FollowWorld(world);
  }
  ~SimulatedMaxServesTheFacadeTest() override {
    // The facade is reset while the platform it works on still exists; the platform goes next, and
    // one last frame follows.
    VOQ::Ad::Reset();
    platform.reset();
    frames.Step(1.0 / 60.0);  // leaves the process-wide queue empty
  }

  VOQ::testing::TempPlayerPrefs prefs;
  std::optional<VOQ::ScopedConfig> config;
  std::optional<VOQ::ScopedSdkPlatform> platform;
  engine::World world;
  // Built from world, so it has to be declared after it.
  engine::SteppedFrames frames{world};
  std::shared_ptr<VOQ::testing::RecordingReports> reports =
      std::make_shared<VOQ::testing::RecordingReports>();
  std::shared_ptr<SimulatedMaxSdk> max = std::make_shared<SimulatedMaxSdk>(11);
  // Callback results in the order they came. Comparing the whole list also catches a callback that
  // ran twice or a show that ended both ways.
  std::vector<std::string> outcome;
};

TEST_F(SimulatedMaxServesTheFacadeTest, EachFormatByPlacement) {
  VOQ::Ad::Init();
  frames.Run(2.0);
  ASSERT_EQ(VOQ::Ad::RewardedAdapters().size(), 1u);
  ASSERT_TRUE(VOQ::Ad::IsVideoAvailable());
  ASSERT_TRUE(VOQ::Ad::IsInterstitialAvailable());
  ASSERT_TRUE(VOQ::Ad::IsOpenAdAvailable());

  VOQ::Ad::ShowVideo(
      "pass_video", [&] { outcome.push_back("reward"); }, [&] { outcome.push_back("fail"); });
  frames.Run(6.0);
  VOQ::Ad::ShowInterstitial(
      "pass_ins", [&] { outcome.push_back("hide"); }, [&] { outcome.push_back("fail"); });
  frames.Run(6.0);
  VOQ::Ad::ShowOpenAd(
      "app_resume", [&] { outcome.push_back("hide"); }, [&] { outcome.push_back("fail"); });
  frames.Run(6.0);

  EXPECT_EQ(outcome, (std::vector<std::string>{"reward", "hide", "hide"}));
  // Looks for a step anywhere in the list, because other steps and their order are not checked
  // here.
  const auto has = [&](const std::string& step) {
    return std::find(reports->steps.begin(), reports->steps.end(), step) != reports->steps.end();
  };
  EXPECT_TRUE(has("impression pass_video"));
  EXPECT_TRUE(has("rewarded pass_video"));
  EXPECT_TRUE(has("impression pass_ins"));
  EXPECT_TRUE(has("impression app_resume"));
  EXPECT_TRUE(VOQ::Ad::IsVideoAvailable()) << "reloaded after the close";
}

TEST_F(SimulatedMaxServesTheFacadeTest, ARewardAfterTheCloseDoesNotPay) {
  // Starts from Always again and not from the fixture's settings, so this show lasts 10 s instead
  // of 5. The runs of 12 s below leave 2 s for the late reward and the 1 s reload.
  SimulatedUnitSettings late = Always();
  late.loadLatency = 1;
  late.rewardTiming = RewardTiming::AfterClose;
  // Set before Init, so the first load of this unit already uses it.
  max->network().SetUnitSettings("video", late);
  VOQ::Ad::Init();
  frames.Run(2.0);
  VOQ::Ad::ShowVideo(
      "pass_video", [&] { outcome.push_back("reward"); }, [&] { outcome.push_back("fail"); });
  frames.Run(12.0);
  VOQ::Ad::ShowVideo(
      "again", [&] { outcome.push_back("reward"); }, [&] { outcome.push_back("fail"); });
  frames.Run(12.0);
  // The close decides the result. The reward that follows neither adds a callback nor counts for
  // the next show, which fails as well.
  EXPECT_EQ(outcome, (std::vector<std::string>{"fail", "fail"}));
}

}  // namespace
}  // namespace platform
