/*
 * Checks how the Ad facade builds its adapters from the app configuration, from remote strategy
 * answers and from the start callbacks of the ad SDKs. A test sets the configuration and the
 * environment first, then calls Init or StartThrottle, since those read them. It next plays the
 * vendor by calling max->initialized or bigo->finished, and steps a frame so that the main-thread
 * queue runs the work this posted. The adapter lists and the current adapter of each format show
 * the result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "sdk/ads/adapters/bigo_adapter.h"
#include "sdk/ads/adapters/max_reward_video_ad.h"
#include "sdk/ads/adapters/net_marvel_adapter.h"
#include "sdk/ads/netmarvel/sdk_mgr.h"
#include "sdk/analytics/big_data_manager.h"
#include "tests/sdk/ads/ad_test_support.h"
#include "tests/sdk/analytics/facade_fixture.h"
#include "tests/sdk/core/scoped_config.h"

namespace VOQ {
namespace {

// The event store of its own keeps the impressions' revenue records off the disk and the network.
class AdSetupTest : public testing::FacadeTest, protected testing::AdFixture {
 protected:
  // Must run before Init. An empty open unit means that no app-open adapter is made.
  void Configure(const std::string& openUnit) {
    VOQConfig c;
    c.maxAppKey = "a-max-key";
    c.videoUnitId = "video";
    c.insUnitId = "ins";
    c.openUnitId = openUnit;
    config.emplace(c);
  }
  // The strategy answers the network-unit code with `units` (a JSON array) and fails the others.
  void ServeNetworkUnits(const std::string& units) {
    AdEnvironment environment;
    // The array is pasted as it stands into {"units": ...}, so it must be valid JSON. Setting the
    // environment replaces any earlier one as a whole.
    environment.fetchStrategy = [units](std::string_view biz, AdEnvironment::StrategyDone done) {
      if (biz != Ad::kNetworkUnitsBizCode) return done(false, {});
      done(
          true,
          {OrbData{"n", "", {{std::string(Ad::kNetworkUnitsKey), R"({"units": )" + units + "}"}}}});
    };
    AdEnvironment::Set(environment);
  }
  // The manager's state is static and would reach the next test. This body runs while the
  // fixture's fake NetMarvel library still exists.
  ~AdSetupTest() override { SdkMgr::Reset(); }

  std::optional<ScopedConfig> config;
};

TEST_F(AdSetupTest, MaxAdaptersAppearOnceMaxReportsItsStart) {
  Configure("open");
  Ad::Init();
  EXPECT_TRUE(Ad::isInitialized());
  EXPECT_TRUE(Ad::RewardedAdapters().empty());
  max->initialized();  // on MAX's thread: waits for the queue
  Frame();
  EXPECT_EQ(Ad::RewardedAdapters().size(), 1u);
  EXPECT_EQ(Ad::InterstitialAdapters().size(), 1u);
  EXPECT_EQ(Ad::OpenAdapters().size(), 1u);
  EXPECT_EQ(Ad::RewardVideo()->GetAdInfo().adUnitId, "video");
  // The first loads go out as interstitial, rewarded, app-open, which is not the order in which
  // the configuration lists the units.
  EXPECT_EQ(max->loads, (std::vector<std::string>{"ins", "video", "open"}));
}

TEST_F(AdSetupTest, WithoutAnOpenUnitThereIsNoAppOpenAdapter) {
  Configure("");
  Ad::Init();
  max->initialized();
  Frame();
  EXPECT_TRUE(Ad::OpenAdapters().empty());
  EXPECT_EQ(Ad::OpenAd(), nullptr);
}

TEST_F(AdSetupTest, InitTwiceMakesOneObjectAndSetsUpMaxTwice) {
  Configure("");
  Ad::Init();
  // The fake holds just the latest start callback, so this one has to run before the second Init
  // overwrites it. Both wait in the queue for the single frame below.
  max->initialized();
  Ad::Init();
  max->initialized();
  Frame();
  int objects = 0;
  world.ForEachRoot([&](engine::GameObject& o) { objects += o.name() == Ad::kObjectName; });
  EXPECT_EQ(objects, 1);
  // The facade's object is reused, but each MAX start adds its adapters again, hence two rewarded
  // ones.
  EXPECT_EQ(Ad::RewardedAdapters().size(), 2u);
}

TEST_F(AdSetupTest, NoMaxKeyLeavesTheFacadeEmpty) {
  config.emplace(VOQConfig{});
  Ad::Init();
  EXPECT_FALSE(Ad::isInitialized());
  // An empty function here means that the facade never reached MAX's Initialize.
  EXPECT_FALSE(max->initialized);
}

TEST_F(AdSetupTest, StartThrottleAddsRemoteUnitsThatNeverBecomeCurrent) {
  AdEnvironment environment;
  environment.fetchStrategy = [](std::string_view biz, AdEnvironment::StrategyDone done) {
    if (biz != Ad::kThrottleBizCode) return done(false, {});
    const std::string value =
        R"({"units": [{"videoID": "remote-video", "maxDisplay": -1, "isDefault": true},
                      {"insID": "remote-ins", "videoID": "remote-video-2", "isDefault": true}]})";
    done(true, {OrbData{"v", "", {{std::string(Ad::kThrottleKey), value}}}});
  };
  AdEnvironment::Set(environment);
  Ad::StartThrottle();
  // The first unit has a video id, the second a video and an interstitial id: two rewarded
  // adapters and one interstitial from two units. They are added within the call, with no frame in
  // between.
  EXPECT_EQ(Ad::RewardedAdapters().size(), 2u);
  EXPECT_EQ(Ad::InterstitialAdapters().size(), 1u);
  EXPECT_EQ(Ad::throttleConfigs().size(), 2u);
  // Both units say isDefault, yet neither becomes the current adapter.
  EXPECT_EQ(Ad::RewardVideo(), nullptr);
}

TEST_F(AdSetupTest, AMalformedRemoteListBuildsNothing) {
  AdEnvironment environment;
  environment.fetchStrategy = [](std::string_view, AdEnvironment::StrategyDone done) {
    // The first unit is well formed and the second has text where a number belongs. The list is
    // taken whole or not at all, so the first is not built either.
    const std::string value =
        R"({"units": [{"videoID": "a"}, {"videoID": "b", "illegalClickRate": "x"}]})";
    done(true, {OrbData{"v", "", {{std::string(Ad::kThrottleKey), value}}}});
  };
  AdEnvironment::Set(environment);
  Ad::StartThrottle();
  EXPECT_TRUE(Ad::RewardedAdapters().empty());
}

TEST_F(AdSetupTest, BiddingSwitchesCarryTheirStrategyIdToTheEventStore) {
  Configure("");
  AdEnvironment environment;
  environment.fetchStrategy = [](std::string_view biz, AdEnvironment::StrategyDone done) {
    if (biz != Ad::kTypeBiddingBizCode) return done(false, {});
    done(true, {OrbData{"bidding-7",
                        std::string(biz),
                        {{std::string(Ad::kTypeBiddingKey),
                          R"({"maxInsReplace": 3, "maxOpenReplace": 2})"}}}});
  };
  AdEnvironment::Set(environment);
  // The process id keeps test processes running at the same time out of each other's store.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ad-setup-" + std::to_string(::getpid()));
  BigDataSettings store;
  store.file = folder / "bigdata.dat";
  store.cycles = false;
  // Any instance left from before goes first, so that the next one is created with these settings.
  BigDataManager::Dispose();
  BigDataManager::UseSettings(store);
  Ad::Init();
  EXPECT_EQ(Ad::typeBidding().maxInsReplace, 3);
  EXPECT_EQ(BigDataManager::getInstance()->strategyId(), "bidding-7");
  // The store is closed and the default settings are back before its folder is deleted. The checks
  // above are EXPECTs, which do not end the test, so this cleanup is reached even when they fail.
  BigDataManager::Dispose();
  BigDataManager::UseSettings({});
  std::filesystem::remove_all(folder);
}

TEST_F(AdSetupTest, NetworkUnitsSetUpNetMarvelAtOnceAndBigoOnceItsInitialisationEnds) {
  Configure("");
  // The name is "bigo" here and "Bigo" in the tests below, and both spellings are recognised.
  ServeNetworkUnits(R"([
      {"networkNameStr": "NetMarvel", "appkey": "nm-app", "videoID": "nm-video",
       "insID": "nm-ins", "floor": 0.3},
      {"networkNameStr": "bigo", "appkey": "bigo-app", "extra": "x1", "videoID": "bigo-video",
       "insID": "bigo-ins", "openID": "bigo-splash", "floor": 0.2},
      {"networkNameStr": "NetMarvel", "appkey": "nm-app-2", "videoID": "nm-video-2",
       "insID": "nm-ins-2"}])");
  Ad::Init();
  Frame();
  // The first NetMarvel unit: the library started once, two adapters that are not current.
  EXPECT_EQ(netMarvel->statics,
            std::vector<std::string>{std::string(kNetMarvelUtilsClass) + ".init(nm-app)"});
  ASSERT_EQ(Ad::RewardedAdapters().size(), 1u);
  ASSERT_EQ(Ad::InterstitialAdapters().size(), 1u);
  EXPECT_EQ(Ad::RewardedAdapters()[0]->GetAdInfo().adUnitId, "nm-video");
  EXPECT_EQ(Ad::InterstitialAdapters()[0]->GetAdInfo().adUnitId, "nm-ins");
  EXPECT_DOUBLE_EQ(Ad::RewardedAdapters()[0]->GetAdInfo().floor, 0.3);
  EXPECT_EQ(Ad::RewardVideo(), nullptr);
  // The Bigo unit: started once with its configuration; the unit after it is not looked at.
  ASSERT_EQ(bigo->configs.size(), 1u);
  EXPECT_EQ(bigo->configs[0].appId, "bigo-app");
  EXPECT_EQ(bigo->configs[0].extras,
            (std::map<std::string, std::string>{{std::string(Ad::kBigoExtraKey), "x1"}}));
  // Null: no Java object was ever made for the third unit's placement.
  EXPECT_EQ(netMarvel->Last("nm-video-2"), nullptr);
  // The third unit is still kept in the parsed list, although it is not set up.
  EXPECT_EQ(Ad::networkConfigs().size(), 3u);

  bigo->finished();  // on Bigo's thread: waits for the queue
  // The callback has run but its work is still queued, so the count has not moved yet.
  EXPECT_EQ(Ad::RewardedAdapters().size(), 1u);
  Frame();
  ASSERT_EQ(Ad::RewardedAdapters().size(), 2u);
  ASSERT_EQ(Ad::OpenAdapters().size(), 1u);
  // New adapters go to the end of the list, so index 1 is Bigo's and index 0 is still NetMarvel's.
  EXPECT_EQ(Ad::RewardVideo(), Ad::RewardedAdapters()[1].get()) << "Bigo's becomes current";
  EXPECT_EQ(Ad::Interstitial()->GetAdInfo().adUnitId, "bigo-ins");
  EXPECT_EQ(Ad::OpenAd(), nullptr) << "Bigo's splash ad does not become current";
  EXPECT_EQ(Ad::OpenAdapters()[0]->GetAdInfo().adUnitId, "bigo-splash");
  EXPECT_DOUBLE_EQ(Ad::OpenAdapters()[0]->GetAdInfo().floor, 0.2);
  // One ad object for each of the video, interstitial and splash ids.
  EXPECT_EQ(bigo->ads.size(), 3u);
}

TEST_F(AdSetupTest, BigoAdaptersTakeTheLastBigoUnitsIds) {
  Configure("");
  ServeNetworkUnits(R"([
      {"networkNameStr": "Bigo", "appkey": "a", "videoID": "first-video", "floor": 1},
      {"networkNameStr": "Bigo", "appkey": "b", "videoID": "last-video", "floor": 2}])");
  Ad::Init();
  // The adapters are built at this point and not when the units are read, so the ids and floor
  // come from the last Bigo unit: "last-video" with floor 2, although the SDK was started just
  // once.
  bigo->finished();
  Frame();
  ASSERT_NE(Ad::RewardVideo(), nullptr);
  EXPECT_EQ(Ad::RewardVideo()->GetAdInfo().adUnitId, "last-video");
  EXPECT_DOUBLE_EQ(Ad::RewardVideo()->GetAdInfo().floor, 2);
  EXPECT_EQ(bigo->configs.size(), 1u);
}

TEST_F(AdSetupTest, ResumingTellsTheAdaptersOfTheBigoNetwork) {
  Configure("");
  ServeNetworkUnits(R"([{"networkNameStr": "Bigo", "appkey": "a", "insID": "bigo-ins"}])");
  Ad::Init();
  bigo->finished();
  Frame();
  // at() throws when no such ad was created, which fails the test here instead of on a null later.
  testing::FakeBigoAd& ins = *bigo->ads.at({BigoAdKind::Interstitial, "bigo-ins"});
  // The bid is in thousandths, so 10 stands for 0.01. The frame after it lets the adapter take in
  // the load before the show.
  ins.Loaded(10);
  Frame();
  std::vector<std::string> outcome;
  Ad::ShowInterstitial(
      "pass_ins", [&] { outcome.push_back("hide"); }, [&] { outcome.push_back("fail"); });
  ins.Emit([](BigoAdListener& l) { l.OnAdShown(); });
  Frame();
  // The ad reports that it was shown but never that it closed. Leaving and returning to the app is
  // what must end the show, so the expected "hide" comes from the resume alone.
  world.NotifyPause(true);
  world.NotifyPause(false);
  Frame();
  EXPECT_EQ(outcome, std::vector<std::string>{"hide"});
}

TEST_F(AdSetupTest, MediationDebuggerOpensInMax) {
  // Works without Init or any configuration.
  Ad::ShowMaxMediationDebugger();
  EXPECT_TRUE(max->debuggerShown);
}

}  // namespace
}  // namespace VOQ
