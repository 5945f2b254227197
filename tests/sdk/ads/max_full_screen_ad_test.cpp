/*
 * Runs the rewarded, interstitial and app-open adapters for MAX against a fake SDK that logs loads
 * and shows and sends events to the listener of a format. Those events wait for Frame(), so
 * several can be queued first to test what a late or repeated one does. The tests follow an ad
 * from load through show to close and reload. They check that a close settles its show once, that
 * a reload or retry does not double up, and that callbacks and show IDs belong to the right show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/network_reachability.h"
#include "sdk/ads/ad_counters.h"
#include "sdk/ads/adapters/max_interstitial_ad.h"
#include "sdk/ads/adapters/max_open_ad.h"
#include "sdk/ads/adapters/max_reward_video_ad.h"
#include "tests/sdk/ads/ad_test_support.h"

namespace VOQ {
namespace {

using testing::FakeMaxSdk;
constexpr auto kRewarded = MaxAdFormat::Rewarded;

class MaxAdapterTest : public ::testing::Test, protected testing::AdFixture {
 protected:
  static ThrottleConfig Unit() {
    ThrottleConfig config;
    config.videoID = "video";
    config.insID = "ins";
    config.openID = "open";
    // The unit starts with no cap and click limits out of reach. The one watched network is
    // applovin, which decides below whether the throttle affects a loaded ad's price.
    config.maxDisplay = -1;
    config.illegalClickRate_MinCount = 1000;
    config.illegalMultiClick_MinShowCount = 1000;
    config.SetNetworkNameStr("applovin");
    return config;
  }
  template <class Adapter>
  std::shared_ptr<Adapter> Make(const ThrottleConfig& config = Unit()) {
    auto adapter = std::make_shared<Adapter>();
    // The first load goes out during set-up, so tests count one load before running a frame.
    adapter->SetupAdapter(config);
    return adapter;
  }
  // Records the outcome callbacks of a rewarded show, in order.
  void ShowRewarded(MaxRewardVideoAd& ad, const std::string& scene) {
    ad.Show(
        scene, [this](const std::string& s) { outcome.push_back("reward " + s); },
        [this](const std::string& s) { outcome.push_back("fail " + s); },
        [this](const std::string& s) { outcome.push_back("hide " + s); });
  }
  void Hidden(MaxAdFormat format, const std::string& unit,
              const std::string& network = "AppLovin") {
    max->Emit(format, [&](MaxFullScreenListener& l) {
      l.OnAdHidden(unit, FakeMaxSdk::Info(unit, 0, network));
    });
  }
  void Reward(const std::string& unit) {
    max->Emit(kRewarded, [&](MaxFullScreenListener& l) {
      l.OnAdReceivedReward(unit, {"coins", 1}, FakeMaxSdk::Info(unit, 0, "AppLovin"));
    });
  }

  std::vector<std::string> outcome;
};

TEST_F(MaxAdapterTest, EventsWaitForTheMainThreadQueue) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  EXPECT_EQ(ad->GetAdInfo().revenue, 0);
  Frame();
  EXPECT_DOUBLE_EQ(ad->GetAdInfo().revenue, 0.02);
  EXPECT_EQ(ad->GetLoadedNetwork(), "AppLovin");
}

TEST_F(MaxAdapterTest, FailedLoadsRetryWithACappedDoublingWaitResetOnSuccess) {
  auto ad = Make<MaxRewardVideoAd>();
  ASSERT_EQ(max->loads.size(), 1u);
  std::vector<int> waits;
  for (int failure = 0; failure < 7; ++failure) {
    max->LoadFailed(kRewarded, "video");
    Frame();
    // Read once the failure has been handled, so the loop counts the seconds until the retry sends
    // its load.
    const size_t before = max->loads.size();
    int waited = 0;
    while (max->loads.size() == before && waited < 100) {
      frames.Step(1.0);
      ++waited;
    }
    waits.push_back(waited);
  }
  // The wait doubles from 2 with each failure in a row. The sixth reaches 64 and the seventh stays
  // there.
  EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
  max->Loaded(kRewarded, "video", 0.01);
  Frame();
  EXPECT_EQ(ad->loadFailures(), 0);
  // The count starts at one for the first failure, which is why the shortest wait is 2 and not 1.
  EXPECT_EQ(LoadRetry::DelaySeconds(1), 2);
}

TEST_F(MaxAdapterTest, RewardedCloseAfterTheRewardPaysWithThePlacement) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  ShowRewarded(*ad, "pass_video");
  EXPECT_EQ(max->shows, std::vector<std::string>{"video"});
  EXPECT_TRUE(ad->ConsumeShowStarted());
  // Reading the flag clears it, so one start is reported once.
  EXPECT_FALSE(ad->ConsumeShowStarted());
  Reward("video");
  Hidden(kRewarded, "video");
  Frame();
  // The reward event came first but is held until the close, and hide is then called ahead of
  // reward.
  EXPECT_EQ(outcome, (std::vector<std::string>{"hide pass_video", "reward pass_video"}));
  EXPECT_EQ(max->loads.size(), 2u) << "reloads after the close";
  // The closed ad's record is cleared, so its revenue cannot pass for that of the load now under
  // way.
  EXPECT_EQ(ad->GetAdInfo().revenue, 0);
}

TEST_F(MaxAdapterTest, RewardedCloseWithoutTheRewardFailsWithTheClosedEarlyMarker) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  ShowRewarded(*ad, "pass_video");
  Hidden(kRewarded, "video");
  Frame();
  EXPECT_EQ(outcome, (std::vector<std::string>{"hide pass_video",
                                               "fail " + std::string(kClosedEarlyMarker)}));
}

TEST_F(MaxAdapterTest, ALateRewardCannotPayTheNextShowNorReachAnOldCaller) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  ShowRewarded(*ad, "first");
  Hidden(kRewarded, "video");
  // Both events sit in the queue together, with the close ahead of the reward.
  Reward("video");  // arrives after the close
  Frame();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  ShowRewarded(*ad, "second");
  Hidden(kRewarded, "video");
  Hidden(kRewarded, "video");  // a duplicate close reaches nobody
  Frame();
  // A reward that comes after its close pays nobody here, not even its own show. The Bigo adapter
  // does pay it late.
  EXPECT_EQ(outcome,
            (std::vector<std::string>{"hide first", "fail " + std::string(kClosedEarlyMarker),
                                      "hide second", "fail " + std::string(kClosedEarlyMarker)}));
}

TEST_F(MaxAdapterTest, DisplayFailureReloadsBeforeFailing) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  // Filled in by the fail callback, so it records how many loads had gone out at the moment the
  // caller was told.
  size_t loadsAtFail = 0;
  ad->Show(
      "pass_video", nullptr, [&](const std::string&) { loadsAtFail = max->loads.size(); }, nullptr);
  max->Emit(kRewarded, [](MaxFullScreenListener& l) {
    l.OnAdDisplayFailed("video", {-1, "DISPLAY", "boom"}, FakeMaxSdk::Info("video", 0, "x"));
  });
  Frame();
  // The first load and the reload. The new request is already out when the caller hears of the
  // failure, so a caller that reacts at once does not start from nothing.
  EXPECT_EQ(loadsAtFail, 2u);
  EXPECT_FALSE(ad->showInProgress());
}

TEST_F(MaxAdapterTest, TwoClicksOnOneImpressionRecordOneClickedImpressionOfTwo) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  ShowRewarded(*ad, "pass_video");
  for (int i = 0; i < 2; ++i)
    max->Emit(kRewarded, [](MaxFullScreenListener& l) {
      l.OnAdClicked("video", FakeMaxSdk::Info("video", 0, "AppLovin"));
    });
  // Sent after the clicks, so the counts must come out right even when the SDK reports the display
  // late.
  max->Emit(kRewarded, [](MaxFullScreenListener& l) {
    l.OnAdDisplayed("video", FakeMaxSdk::Info("video", 0, "AppLovin"));
  });
  Hidden(kRewarded, "video");
  Frame();
  EXPECT_EQ(ad->throttle()->GetTodayClicks(), 2);
  EXPECT_EQ(ad->throttle()->GetTodayShows(), 1);
  // One entry of 2, not two entries of 1: the clicks of an impression are gathered and recorded
  // once, at its close.
  EXPECT_EQ(ad->throttle()->GetTodayClickMarks(), std::vector<int>{2});
  EXPECT_EQ(AdCounters::ShowCount(), 1);
  EXPECT_EQ(AdCounters::RewardShowCount(), 1);
}

TEST_F(MaxAdapterTest, EventsOfOtherUnitsAreIgnored) {
  auto ad = Make<MaxInterstitialAd>();
  // The fake hands this event to the interstitial listener, so it is the adapter's own comparison
  // of unit IDs that must drop it.
  max->Loaded(MaxAdFormat::Interstitial, "another", 0.5);
  Frame();
  EXPECT_EQ(ad->GetAdInfo().revenue, 0);
}

TEST_F(MaxAdapterTest, InterstitialNotReadyWhileLoadingStartsNoSecondLoad) {
  auto ad = Make<MaxInterstitialAd>();
  ASSERT_TRUE(ad->loading());
  bool failed = false;
  ad->Show(
      "pass_ins", [&](const std::string&) { failed = true; }, nullptr);
  EXPECT_TRUE(failed);
  // The load from set-up is still unanswered, so the failed show must not send another beside it.
  EXPECT_EQ(max->loads.size(), 1u);
  max->LoadFailed(MaxAdFormat::Interstitial, "ins");
  Frame();
  // Null callbacks are allowed, even for a show that fails as this one does.
  ad->Show("pass_ins", nullptr, nullptr);
  EXPECT_EQ(max->loads.size(), 2u) << "not loading any more: the show starts one";
}

TEST_F(MaxAdapterTest, ALoadStartedByAShowDropsTheWaitingRetry) {
  for (const MaxAdFormat format : {MaxAdFormat::Interstitial, MaxAdFormat::AppOpen}) {
    SCOPED_TRACE(static_cast<int>(format));
    // Starts the count afresh, as the loads of the first format would otherwise add to those of
    // the second.
    max->loads.clear();
    // Keeps the adapter alive past its branch. If it were destroyed there, a retry that did not
    // come would prove nothing.
    std::shared_ptr<MaxFullScreenAd> adapter;
    if (format == MaxAdFormat::Interstitial) {
      auto ad = Make<MaxInterstitialAd>();
      max->LoadFailed(format, "ins");
      Frame();  // a retry now waits 2 s
      ad->Show("pass_ins", nullptr, nullptr);
      adapter = ad;
    } else {
      auto ad = Make<MaxOpenAd>();
      max->LoadFailed(format, "open");
      Frame();
      ad->Show("launch_open", nullptr, nullptr);
      adapter = ad;
    }
    ASSERT_EQ(max->loads.size(), 2u) << "the show loads at once";
    // Longer than the longest wait of 64 seconds, so a retry still pending would have fired by now
    // and made a third load.
    frames.Run(70.0);
    EXPECT_EQ(max->loads.size(), 2u) << "the retry was dropped: still one load in flight";
    EXPECT_TRUE(adapter->loading());
  }
}

TEST_F(MaxAdapterTest, ARepeatedCloseNeitherCountsNorLoadsAgain) {
  auto ad = Make<MaxInterstitialAd>();
  max->Loaded(MaxAdFormat::Interstitial, "ins", 0.02);
  Frame();
  int hides = 0;
  ad->Show("pass_ins", nullptr, [&](const std::string&) { ++hides; });
  max->Emit(MaxAdFormat::Interstitial, [](MaxFullScreenListener& l) {
    l.OnAdClicked("ins", FakeMaxSdk::Info("ins", 0, "AppLovin"));
  });
  Hidden(MaxAdFormat::Interstitial, "ins");
  // Queued behind the first close and handled in the same frame, so the first must already have
  // ended the show when this one runs.
  Hidden(MaxAdFormat::Interstitial, "ins");
  Frame();
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(max->loads.size(), 2u) << "one reload after the close";
  // The click count is recorded at the close. A second recording would show here as another entry.
  EXPECT_EQ(ad->throttle()->GetTodayClickMarks(), std::vector<int>{1});
}

TEST_F(MaxAdapterTest, AFailedDisplayIsReportedUnderTheShowIdOfTheLoadThatFilledIt) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  // Saved before the show, because the failure starts a reload that gives the adapter a new ID.
  const std::string filledBy = ad->GetShowId();
  ShowRewarded(*ad, "pass_video");
  max->Emit(kRewarded, [](MaxFullScreenListener& l) {
    l.OnAdDisplayFailed("video", {-1, "DISPLAY", "boom"}, FakeMaxSdk::Info("video", 0, "x"));
  });
  Frame();
  std::vector<std::string> failureIds;
  for (size_t i = 0; i < reports->steps.size(); ++i)
    if (reports->steps[i].starts_with("show_failure") ||
        reports->steps[i].starts_with("trigger_failed"))
      failureIds.push_back(reports->showIds[i]);
  // Two reports, one for the failed display and one for the failed trigger, both under the ID of
  // the load that supplied the ad.
  EXPECT_EQ(failureIds, (std::vector<std::string>{filledBy, filledBy}));
  EXPECT_NE(ad->GetShowId(), filledBy) << "the reload has an id of its own";
  // The reload's request comes after both failure reports, so they are sent before the adapter
  // moves on to its new ID.
  EXPECT_EQ(reports->steps.back(), "request pass_video");
  EXPECT_EQ(reports->showIds.back(), ad->GetShowId());
}

TEST_F(MaxAdapterTest, OpenAdHidesThroughTheQueueAndTakesEveryUnit) {
  auto ad = Make<MaxOpenAd>();
  max->Loaded(MaxAdFormat::AppOpen, "some-other-id", 0.03);
  Frame();
  EXPECT_DOUBLE_EQ(ad->GetAdInfo().revenue, 0.03);
  // The load above named another unit, so the fake is told by hand that the one to be shown is
  // ready.
  max->ready["open"] = true;
  std::string hidden;
  ad->Show("resume", nullptr, [&](const std::string& s) { hidden = s; });
  Hidden(MaxAdFormat::AppOpen, "open");
  Frame();
  EXPECT_EQ(hidden, "resume");
}

TEST_F(MaxAdapterTest, EditorAndOfflineShowsNeverReachMax) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  AdEnvironment editor;
  editor.inEditor = true;
  AdEnvironment::Set(editor);
  // In the editor the caller gets the reward straight away, with no ad and no hide.
  ShowRewarded(*ad, "pass_video");
  // Leaves editor mode, which would otherwise answer the offline show too.
  AdEnvironment::Set({});
  engine::SetNetworkReachable(false);
  ShowRewarded(*ad, "offline");
  // Reachability is global to the engine and would leave later tests offline.
  engine::SetNetworkReachable(true);
  EXPECT_TRUE(max->shows.empty());
  EXPECT_EQ(outcome, (std::vector<std::string>{"reward pass_video", "fail offline"}));
}

TEST_F(MaxAdapterTest, PriceFollowsThrottleReadinessAndTheWatchedNetwork) {
  ThrottleConfig capped = Unit();
  capped.maxDisplay = 0;
  auto ad = std::make_shared<MaxRewardVideoAd>();
  ad->SetupAdapter(capped);
  EXPECT_TRUE(max->loads.empty()) << "a throttled unit does not load at set-up";
  // A unit that the throttle refuses answers -1, while one that is merely not loaded answers 0, as
  // the next adapter shows.
  EXPECT_EQ(ad->GetPrice("pass_video"), -1) << "not ready and throttled";

  auto open = Make<MaxRewardVideoAd>();
  EXPECT_EQ(open->GetPrice("pass_video"), 0) << "not ready";

  // Ready with an unwatched network: the bid, whatever the throttle says.
  max->Loaded(kRewarded, "video", 0.04, "Unity");
  Frame();
  EXPECT_DOUBLE_EQ(ad->GetPrice("pass_video"), 0.04);
  max->Loaded(kRewarded, "video", 0.05, "AppLovin");
  Frame();
  // The throttle's verdict is the same as it was a moment ago. What changed is the network that
  // filled the ad, now a watched one.
  EXPECT_EQ(ad->GetPrice("pass_video"), -1) << "watched and throttled";
  EXPECT_DOUBLE_EQ(open->GetPrice("pass_video"), 0.05);
}

TEST_F(MaxAdapterTest, AShowWhileOneIsOnScreenFailsOnItsOwn) {
  auto ad = Make<MaxRewardVideoAd>();
  max->Loaded(kRewarded, "video", 0.02);
  Frame();
  ShowRewarded(*ad, "first");
  // Makes the ad ready again, so the second show can fail only because the first is still on
  // screen.
  max->ready["video"] = true;
  ShowRewarded(*ad, "second");
  Reward("video");
  Hidden(kRewarded, "video");
  Frame();
  // The refused show fails under its own placement and leaves the first show's callbacks in place,
  // so the reward and the close still reach the first.
  EXPECT_EQ(outcome, (std::vector<std::string>{"fail second", "hide first", "reward first"}));
}

}  // namespace
}  // namespace VOQ
