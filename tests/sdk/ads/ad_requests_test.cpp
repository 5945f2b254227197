/*
 * Checks how the Ad facade answers a request to show an ad: which adapter it picks, what it
 * reports as bids, when it falls back to another format and how daily caps limit replacements. A
 * test registers stub adapters with set prices, calls Video, VideoBidding or the facade itself,
 * and reads the outcome from three places: the adapters' shownWith, the fixture's result and the
 * recorded bidding reports. The stubs call back from inside Show, so a request is settled when the
 * call returns. The facade's state is static, so a test that needs a second clean start calls
 * Ad::Reset itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/sdk/ads/ad_test_support.h"
#include "tests/sdk/core/scoped_config.h"

namespace VOQ {
namespace {

// An adapter of any format with a set price that completes shows as the test says.
class StubAdapter final : public iRewarVideoAd, public iInterstitialAd, public iOpenAd {
 public:
  StubAdapter(std::string network, double price) : network_(std::move(network)), price_(price) {
    info_.adUnitId = network_;
  }
  // Tests change the outcome between shows, since they share the adapter with the facade.
  enum class Outcome { Reward, Hide, Fail, ClosedEarly };

  void SetupAdapter(const ThrottleConfig&) override {}
  // A price of 0 or -1 makes the adapter unready, and a Show on it then ends in onFail whatever
  // the outcome says.
  bool IsReady() const override { return price_ > 0; }
  bool ConsumeShowStarted() override { return false; }
  std::string GetShowId() const override { return "show"; }
  std::string GetLoadedNetwork() const override { return network_; }
  double GetPrice(const std::string&) override { return price_; }
  const GGAdInfo& GetAdInfo() const override { return info_; }
  void SetPaused(bool) override {}
  void Show(const std::string& scene, ADDelegate::DidReward onReward, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    // Recorded before the readiness check, so shownWith counts attempts, including those that
    // fail.
    shownWith.push_back(scene);
    if (outcome == Outcome::Fail || !IsReady()) {
      if (onFail) onFail(scene);
      return;
    }
    // The hide is reported ahead of the reward or the early close, so a rewarded request has to be
    // settled by what follows it and not by the hide.
    if (onHide) onHide(scene);
    if (outcome == Outcome::ClosedEarly) {
      // The marker takes the place of the scene, which is how an early close differs from the
      // plain failure above.
      if (onFail) onFail(std::string(kClosedEarlyMarker));
      return;
    }
    if (onReward) onReward(scene);
    // A second ending for one show, to check that the facade ignores it once the reward is out.
    if (failAfterReward && onFail) onFail(scene);
  }
  void Show(const std::string& scene, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    // Interstitial and app-open shows have no reward callback, so the null makes a completed show
    // end with its hide.
    Show(scene, nullptr, std::move(onFail), std::move(onHide));
  }

  Outcome outcome = Outcome::Reward;
  bool failAfterReward = false;
  std::vector<std::string> shownWith;

 private:
  std::string network_;
  double price_;
  GGAdInfo info_;
};

class AdRequestsTest : public ::testing::Test, protected testing::AdFixture {
 protected:
  std::shared_ptr<StubAdapter> Rewarded(const char* network, double price, bool current = false) {
    auto a = std::make_shared<StubAdapter>(network, price);
    Ad::AddRewardedAdapter(a, current);
    return a;
  }
  std::shared_ptr<StubAdapter> Interstitial(const char* network, double price) {
    auto a = std::make_shared<StubAdapter>(network, price);
    Ad::AddInterstitialAdapter(a, false);
    return a;
  }
  std::shared_ptr<StubAdapter> Open(const char* network, double price) {
    auto a = std::make_shared<StubAdapter>(network, price);
    Ad::AddOpenAdapter(a, false);
    return a;
  }
  // Makes the facade read the given daily limits from a faked strategy answer. The environment and
  // the configuration must both be in place before Init, which fetches the strategy and does
  // nothing without a MAX key.
  void Caps(int ins, int open) {
    AdEnvironment environment;
    // Reads the member at each call, so the day is whatever the fixture holds at that moment.
    environment.today = [this] { return today; };
    environment.fetchStrategy = [ins, open](std::string_view biz,
                                            AdEnvironment::StrategyDone done) {
      if (biz != Ad::kTypeBiddingBizCode) return done(false, {});
      // The limits travel as JSON text inside the answer's value, as the facade parses them.
      const std::string value = nlohmann::json(TypeBidding{ins, open}).dump();
      done(true, {OrbData{"v1", "", {{std::string(Ad::kTypeBiddingKey), value}}}});
    };
    AdEnvironment::Set(std::move(environment));
    VOQConfig config;
    config.maxAppKey = "a-max-key";
    scopedConfig.emplace(config);
    // The fake MAX SDK keeps its start callback and no test here runs it, so Init brings in no MAX
    // adapters beside the stubs.
    Ad::Init();
  }
  // Each callback appends to result, so a comparison also catches a request that answers twice or
  // not at all.
  void Video(const std::string& scene) {
    Ad::ShowVideo(
        scene, [this] { result.push_back("reward"); }, [this] { result.push_back("fail"); });
  }
  void VideoBidding(const std::string& scene) {
    Ad::ShowVideoBidding(
        scene, [this] { result.push_back("reward"); }, [this] { result.push_back("fail"); });
  }

  std::string today = "2024-05-01 00:00:00";
  std::vector<std::string> result;
  std::optional<ScopedConfig> scopedConfig;
};

TEST_F(AdRequestsTest, OneAdapterShowsWithoutAReportAndStaysCurrent) {
  auto only = Rewarded("max", 0.01, true);
  Video("pass_video");
  EXPECT_EQ(result, std::vector<std::string>{"reward"});
  // With a single adapter there is no choice to make, so no bidding is reported.
  EXPECT_TRUE(reports->biddings.empty());
  EXPECT_EQ(Ad::RewardVideo(), only.get());
  EXPECT_FALSE(Ad::code().empty());
}

TEST_F(AdRequestsTest, SelectionTakesTheFirstStrictlyHighest) {
  struct Case {
    std::vector<double> prices;
    size_t chosen;
  };
  // The first adapter stays chosen until a strictly higher price comes: in {0.01, 0.05, 0.05}
  // index 1 wins and the equal bid after it does not replace it. Prices that cannot show still
  // take part, so {-1, 0} picks index 1 and {-1, -1, -1} stays at index 0.
  const std::vector<Case> cases = {
      {{0.02, 0.02}, 0},       {{0.01, 0.03}, 1},       {{-1, 0}, 1},      {{0, -1}, 0},
      {{0.01, 0.05, 0.05}, 1}, {{0.01, 0.02, 0.03}, 2}, {{-1, -1, -1}, 0},
  };
  for (const Case& c : cases) {
    // Drops the adapters of the case before. The reports belong to the fixture and need clearing
    // of their own.
    Ad::Reset();
    reports->biddings.clear();
    std::vector<std::shared_ptr<StubAdapter>> adapters;
    for (double price : c.prices) adapters.push_back(Rewarded("n", price));
    Video("pass_video");
    for (size_t i = 0; i < adapters.size(); ++i)
      EXPECT_EQ(adapters[i]->shownWith.size(), i == c.chosen ? 1u : 0u)
          << ::testing::PrintToString(c.prices);
    EXPECT_EQ(Ad::RewardVideo(), adapters[c.chosen].get());
    ASSERT_EQ(reports->biddings.size(), 1u);
    EXPECT_EQ(reports->biddings[0].bids.size(), c.prices.size());
    EXPECT_EQ(reports->biddings[0].placement, "pass_video");
  }
}

TEST_F(AdRequestsTest, ARewardedFailureFallsBackToAnInterstitialThatPaysOnHide) {
  Rewarded("a", -1);
  Rewarded("b", 0);  // chosen, then not ready
  auto ins = Interstitial("ins", 0.01);
  Video("pass_video");
  EXPECT_EQ(ins->shownWith,
            std::vector<std::string>{"pass_video" + std::string(Ad::kFallbackSuffix)});
  // The interstitial gave just a hide, so the reward comes from the facade, which pays for a
  // fallback when it closes.
  EXPECT_EQ(result, std::vector<std::string>{"reward"});
}

TEST_F(AdRequestsTest, ClosedEarlyAndFailuresAfterTheRewardDoNotFallBack) {
  auto video = Rewarded("a", 0.02);
  auto ins = Interstitial("ins", 0.01);
  video->outcome = StubAdapter::Outcome::ClosedEarly;
  Video("pass_video");
  video->outcome = StubAdapter::Outcome::Reward;
  video->failAfterReward = true;
  Video("pass_video");
  EXPECT_TRUE(ins->shownWith.empty());
  // One entry per request: the early close is a plain "fail", and the failure after the reward
  // adds nothing.
  EXPECT_EQ(result, (std::vector<std::string>{"fail", "reward"}));
}

TEST_F(AdRequestsTest, NoAdapterFails) {
  Video("pass_video");
  Ad::ShowInterstitial(
      "pass_ins", [&] { result.push_back("hide"); }, [&] { result.push_back("fail"); });
  Ad::ShowOpenAd(
      "open", [&] { result.push_back("hide"); }, [&] { result.push_back("fail"); });
  EXPECT_EQ(result, (std::vector<std::string>{"fail", "fail", "fail"}));
  EXPECT_FALSE(Ad::IsVideoAvailable());
}

TEST_F(AdRequestsTest, CrossFormatWithCapsZeroIgnoresOtherFormats) {
  // Caps is not called, so no replacement is allowed and the bids of 0.5 and 0.9 lose to a video
  // at 0.01.
  auto video = Rewarded("a", 0.01);
  auto ins = Interstitial("ins", 0.5);
  auto open = Open("open", 0.9);
  VideoBidding("pass_video");
  EXPECT_EQ(video->shownWith.size(), 1u);
  EXPECT_TRUE(ins->shownWith.empty());
  EXPECT_TRUE(open->shownWith.empty());
}

TEST_F(AdRequestsTest, CrossFormatTiesGoToTheOtherFormatWithinItsDailyCap) {
  Caps(1, 1);
  Frame();  // the dispatcher of the facade's object is live
  ASSERT_EQ(Ad::typeBidding().maxInsReplace, 1);
  auto video = Rewarded("a", 0.01);
  auto ins = Interstitial("ins", 0.01);
  Open("open", 0);
  VideoBidding("pass_video");
  // The suffix of a won bid, not the fallback suffix: the interstitial was chosen outright on the
  // 0.01 tie.
  EXPECT_EQ(ins->shownWith,
            std::vector<std::string>{"pass_video" + std::string(Ad::kInterstitialSuffix)});
  EXPECT_EQ(result, std::vector<std::string>{"reward"});
  ASSERT_FALSE(reports->biddings.empty());
  // The app-open ad at price 0 cannot win but is still listed among the bids.
  EXPECT_EQ(reports->biddings.back().bids.size(), 3u);

  VideoBidding("pass_video");  // today's one replacement is used up
  EXPECT_EQ(video->shownWith.size(), 1u);
}

TEST_F(AdRequestsTest, ARefusedAdapterCannotHideAReadyOne) {
  Caps(5, 5);
  Rewarded("a", -1);
  auto ins = Interstitial("ins", 1);
  VideoBidding("pass_video");
  EXPECT_EQ(ins->shownWith.size(), 1u);
  EXPECT_EQ(result, std::vector<std::string>{"reward"});

  // Second round, with nothing ready: 0 beats -1 but cannot show either, and the request must end
  // in a single failure.
  Ad::Reset();
  result.clear();
  Rewarded("a", -1);
  Interstitial("ins", 0);
  VideoBidding("pass_video");
  EXPECT_EQ(result, std::vector<std::string>{"fail"});
}

TEST_F(AdRequestsTest, InterstitialBiddingPrefersTheAppOpenAdOnATie) {
  Caps(0, 1);
  auto ins = Interstitial("ins", 0.02);
  auto open = Open("open", 0.02);
  Ad::ShowInterstitialBidding(
      "pass_ins", [&] { result.push_back("hide"); }, [&] { result.push_back("fail"); });
  EXPECT_EQ(open->shownWith, std::vector<std::string>{"pass_ins" + std::string(Ad::kOpenSuffix)});
  EXPECT_EQ(result, std::vector<std::string>{"hide"});
}

TEST_F(AdRequestsTest, ADayCounterFromYesterdayStartsAgainAtZero) {
  Caps(1, 1);
  // The value is the day and the count, split by a bar. A count of 7 is over the cap of 1, but it
  // belongs to the day before, so asking resets it to 0 and stores that at once. Counting one
  // replacement gives 1, which reaches the cap, and the next question is refused.
  engine::PlayerPrefs().SetString(Ad::kInsReplaceKey, "2024-04-30 00:00:00|7");
  EXPECT_TRUE(Ad::MayReplaceWithInterstitial());
  EXPECT_EQ(engine::PlayerPrefs().GetString(Ad::kInsReplaceKey), "2024-05-01 00:00:00|0");
  Ad::CountInterstitialReplacement();
  EXPECT_FALSE(Ad::MayReplaceWithInterstitial());
  EXPECT_EQ(engine::PlayerPrefs().GetString(Ad::kInsReplaceKey), "2024-05-01 00:00:00|1");
}

TEST_F(AdRequestsTest, EditorRequestsCompleteAtOnce) {
  AdEnvironment editor;
  editor.inEditor = true;
  AdEnvironment::Set(editor);
  // No adapter is registered and no frame runs, so both rewards come straight from the editor
  // branch.
  Video("pass_video");
  VideoBidding("pass_video");
  EXPECT_EQ(result, (std::vector<std::string>{"reward", "reward"}));
}

}  // namespace
}  // namespace VOQ
