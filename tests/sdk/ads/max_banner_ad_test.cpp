/*
 * Checks the banner adapter, which unlike the full-screen ones takes no part in bidding and stays
 * in place while its ad is loaded anew. The fake MAX SDK logs each create, show and hide in
 * max->banner, and the tests compare that log. Load results sent through the helpers are delivered
 * by the frame that ends them, and what they mean depends on whether the banner is shown or hidden
 * at that moment.
 */
#include "sdk/ads/adapters/max_banner_ad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/sdk/ads/ad_test_support.h"

namespace VOQ {
namespace {

class MaxBannerAdTest : public ::testing::Test, protected testing::AdFixture {
 protected:
  MaxBannerAdTest() {
    ThrottleConfig config;
    config.banID = "banner";
    banner->SetupAdapter(config);
  }
  void Show(const std::string& scene) {
    banner->Show(
        scene, [this](const std::string& s) { outcome.push_back("shown " + s); },
        [this](const std::string& s) { outcome.push_back("fail " + s); });
  }
  void Loaded() {
    max->EmitBanner([](MaxBannerListener& l) {
      l.OnBannerLoaded("banner", testing::FakeMaxSdk::Info("banner", 0.001, "AppLovin"));
    });
    Frame();
  }
  void LoadFailed() {
    max->EmitBanner([](MaxBannerListener& l) {
      l.OnBannerLoadFailed("banner", {204, "NO_FILL", "none"});
    });
    Frame();
  }
  // Adds up prefix tests, each worth 1 for a report that starts with "impression" and 0 for the
  // others.
  size_t Impressions() const {
    size_t count = 0;
    for (const std::string& step : reports->steps) count += step.rfind("impression", 0) == 0;
    return count;
  }

  std::shared_ptr<MaxBannerAd> banner = std::make_shared<MaxBannerAd>();
  std::vector<std::string> outcome;
};

TEST_F(MaxBannerAdTest, ABannerTakesNoPartInBidding) {
  EXPECT_EQ(banner->GetPrice("main"), 0);
  EXPECT_TRUE(banner->IsReady());
  EXPECT_FALSE(banner->ConsumeShowStarted());
  EXPECT_EQ(banner->GetLoadedNetwork(), "");
  EXPECT_EQ(banner->GetAdInfo().adUnitId, "") << "no loaded-ad record";
  EXPECT_TRUE(max->banner.empty()) << "nothing loads at set-up";
}

TEST_F(MaxBannerAdTest, ShowHideShowCreatesTheBannerOnceAndShowsItTwice) {
  Show("main");
  // Kept before the second show replaces it.
  const std::string firstShow = banner->GetShowId();
  banner->Hide();
  Show("main");
  EXPECT_EQ(max->banner, (std::vector<std::string>{"create banner", "show banner", "hide banner",
                                                   "show banner"}));
  EXPECT_NE(banner->GetShowId(), firstShow) << "every show has its own id";
  banner->Destroy();
  Show("main");
  EXPECT_EQ(max->banner.back(), "show banner");
  EXPECT_EQ(max->banner[max->banner.size() - 2], "create banner") << "made anew after Destroy";
}

TEST_F(MaxBannerAdTest, ALoadWhileShownIsAnImpressionAndWhileHiddenIsHiddenAgain) {
  Show("main");
  Loaded();
  EXPECT_EQ(outcome, std::vector<std::string>{"shown main"});
  EXPECT_EQ(Impressions(), 1u);

  banner->Hide();
  // Drops the calls made so far, so that the log holds just what the load below causes.
  max->banner.clear();
  Loaded();
  // A banner that loads while hidden could come up on screen, so the adapter hides it once more
  // and gives no callback or impression.
  EXPECT_EQ(max->banner, std::vector<std::string>{"hide banner"});
  EXPECT_EQ(outcome, std::vector<std::string>{"shown main"});
  EXPECT_EQ(Impressions(), 1u);
}

TEST_F(MaxBannerAdTest, ALoadFailureFailsTheShowOnlyWhileShown) {
  Show("main");
  LoadFailed();
  banner->Hide();
  // The same failure sent to a hidden banner has no show to fail, so the list below still holds
  // one entry.
  LoadFailed();
  EXPECT_EQ(outcome, std::vector<std::string>{"fail main"});
}

}  // namespace
}  // namespace VOQ
