#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "sdk/ads/adapters/max_reward_video_ad.h"
#include "sdk/analytics/big_data_manager.h"
#include "tests/sdk/ads/ad_test_support.h"
#include "tests/sdk/core/scoped_config.h"

namespace VOQ {
namespace {

class AdSetupTest : public ::testing::Test, protected testing::AdFixture {
 protected:
  void Configure(const std::string& openUnit) {
    VOQConfig c;
    c.maxAppKey = "a-max-key";
    c.videoUnitId = "video";
    c.insUnitId = "ins";
    c.openUnitId = openUnit;
    config.emplace(c);
  }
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
  max->initialized();
  Ad::Init();
  max->initialized();
  Frame();
  int objects = 0;
  world.ForEachRoot([&](engine::GameObject& o) { objects += o.name() == Ad::kObjectName; });
  EXPECT_EQ(objects, 1);
  EXPECT_EQ(Ad::RewardedAdapters().size(), 2u);
}

TEST_F(AdSetupTest, NoMaxKeyLeavesTheFacadeEmpty) {
  config.emplace(VOQConfig{});
  Ad::Init();
  EXPECT_FALSE(Ad::isInitialized());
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
  EXPECT_EQ(Ad::RewardedAdapters().size(), 2u);
  EXPECT_EQ(Ad::InterstitialAdapters().size(), 1u);
  EXPECT_EQ(Ad::throttleConfigs().size(), 2u);
  EXPECT_EQ(Ad::RewardVideo(), nullptr);
}

TEST_F(AdSetupTest, AMalformedRemoteListBuildsNothing) {
  AdEnvironment environment;
  environment.fetchStrategy = [](std::string_view, AdEnvironment::StrategyDone done) {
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
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ad-setup-" + std::to_string(::getpid()));
  BigDataSettings store;
  store.file = folder / "bigdata.dat";
  store.cycles = false;
  BigDataManager::Dispose();
  BigDataManager::UseSettings(store);
  Ad::Init();
  EXPECT_EQ(Ad::typeBidding().maxInsReplace, 3);
  EXPECT_EQ(BigDataManager::getInstance()->strategyId(), "bidding-7");
  BigDataManager::Dispose();
  BigDataManager::UseSettings({});
  std::filesystem::remove_all(folder);
}

TEST_F(AdSetupTest, MediationDebuggerOpensInMax) {
  Ad::ShowMaxMediationDebugger();
  EXPECT_TRUE(max->debuggerShown);
}

}  // namespace
}  // namespace VOQ
