/*
 * Plays the win popup through its two ways out: the claim, which pays the multiplied reward and
 * may need a rewarded video, and the close button, which pays the plain reward after an optional
 * interstitial. Scripted ad networks show nothing by themselves; a test decides when a video
 * rewards, fails or is closed, and can look at the state in between. Whichever way is taken, the
 * reward must be paid once and the next level loaded once, after the closing animation. Most
 * amounts come from a plain reward of 1.25 and a multiplier of 3, which makes 3.75.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/screens/text_terms.h"
#include "game/screens/voq_normal_win_view.h"
#include "game/screens/voq_win_view.h"
#include "popup_fixture.h"

namespace game::testing {
namespace {

// The closing animation lasts 0.2 s; half a second always sees the popup gone.
constexpr double kCloseAnimation = 0.5;

// Adds nothing to PopupTest; it only gives these tests a suite name of their own.
class WinViewTest : public PopupTest {};

TEST_F(WinViewTest, FreeClaimsRunOutAfterVideoFreeWinsThenTheCloseButtonComesAfterThreeSeconds) {
  ScriptedRewarded& video = AddRewarded();
  struct Case {
    bool needsVideo;
    int storedAfterOpening;
  };
  // The stored count rises to 1 and 2 while claims are free, then stays at 2 once a video is
  // needed.
  const Case cases[] = {{false, 1}, {false, 2}, {true, 2}, {true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedAfterOpening);
    VOQWinView* win = Open<VOQWinView>();
    ASSERT_NE(win, nullptr);
    // The free claim is spent at opening, before the player chooses anything.
    EXPECT_EQ(GameData::GetPassAdVideoFree(), c.storedAfterOpening);
    EXPECT_EQ(win->needsVideo(), c.needsVideo);
    EXPECT_EQ(Shown(*win, "GameObject_Image_AdIcon"), c.needsVideo);
    EXPECT_FALSE(Shown(*win, "Button_Close"));
    // 2.9 s and then 0.2 s more put one check on each side of the three-second mark.
    Run(2.9);
    EXPECT_FALSE(Shown(*win, "Button_Close"));
    Run(0.2);
    EXPECT_EQ(Shown(*win, "Button_Close"), c.needsVideo) << "a free win offers the claim alone";

    const double before = Cash();
    Click(*win, "Button_Claim");
    if (c.needsVideo) video.Reward();
    Run(kCloseAnimation);
    EXPECT_DOUBLE_EQ(Cash() - before, 3.75);
    EXPECT_EQ(PopupCount(), 0);
  }
  // Four wins but two videos: the free claims never asked the network. The level ends at 8 because
  // each win advances it by one; a single win elsewhere in these tests ends at 5.
  EXPECT_EQ(video.shows, (std::vector<std::string>{"pass_video", "pass_video"}));
  EXPECT_EQ(levelLoads, 4);
  EXPECT_EQ(GameData::GetLevel(), 8);
}

TEST_F(WinViewTest, ShowsThePlainAndTheMultipliedRewardWithTheCurrencyIcon) {
  SetWinTable(0, 1.5f, false);
  VOQWinView* win = Open<VOQWinView>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Child<engine::ui::Text>(*win, "TMP_Reward")->text(), "<sprite=0>1.25");
  // 1.25 times 1.5 is 1.875, shown rounded to two decimals, while the multiplier keeps its single
  // decimal.
  EXPECT_EQ(Child<engine::ui::Text>(*win, "TMP_MulReward")->text(), "<sprite=0>1.88");
  EXPECT_EQ(Child<engine::ui::Text>(*win, "TMP_Double")->text(), "X1.5");
  EXPECT_EQ(SoundCount("levelSuccess"), 1);
}

TEST_F(WinViewTest, AClaimThroughARewardedVideoPaysTheMultipliedAmountOnceTheVideoRewards) {
  SetWinTable(0, 3, false);
  ScriptedRewarded& video = AddRewarded();
  VOQWinView* win = Open<VOQWinView>();
  ASSERT_NE(win, nullptr);

  Click(*win, "Button_Claim");
  EXPECT_EQ(video.shows, std::vector<std::string>{"pass_video"});
  EXPECT_FALSE(Shown(*win, "Button_Claim"));
  // Starting the video pays nothing. The money and the coin fly both wait for the reward callback.
  EXPECT_DOUBLE_EQ(Cash(), 0);
  EXPECT_TRUE(coinFlies.empty());

  video.Reward();
  EXPECT_DOUBLE_EQ(Cash(), 3.75);
  EXPECT_EQ(coinFlies, std::vector<double>{3.75});
  EXPECT_EQ(cashAtCoinFly, std::vector<double>{3.75}) << "the coin fly follows the payment";
  EXPECT_EQ(coinFlyStarts[0].x, 0);
  EXPECT_EQ(coinFlyStarts[0].y, 0);
  EXPECT_EQ(GameData::GetVideoAdCount(), 1);

  // The payment is immediate but the load is not: the count is still 0 here and becomes 1 only
  // after the closing animation has run.
  EXPECT_EQ(levelLoads, 0) << "the level loads from Close alone";
  Run(kCloseAnimation);
  EXPECT_EQ(PopupCount(), 0);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(GameData::GetLevel(), 5);
}

// A video that fails, or that the player closes before its reward, pays nothing and hands the
// claim back with the toast; the popup stays, and the next tap tries again.
TEST_F(WinViewTest, AFailedOrEarlyClosedVideoGivesTheClaimBackWithTheToast) {
  SetWinTable(0, 3, false);
  for (const bool closedEarly : {false, true}) {
    SCOPED_TRACE(closedEarly ? "closed early" : "failed");
    // Each round needs its own scripted network and a fresh load count. The cash balance carries
    // over from the first round, so payments are measured against before.
    VOQ::Ad::Reset();
    levelLoads = 0;
    ScriptedRewarded& video = AddRewarded();
    VOQWinView* win = Open<VOQWinView>();
    ASSERT_NE(win, nullptr);
    const double before = Cash();

    Click(*win, "Button_Claim");
    closedEarly ? video.CloseEarly() : video.Fail();
    video.Reward();  // a reward after an early close is not paid
    Frame();
    EXPECT_DOUBLE_EQ(Cash(), before);
    EXPECT_TRUE(Shown(*win, "Button_Claim"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{TextTerms::Toast::LoadAdFail()});
    Run(2);
    EXPECT_TRUE(Toasts().empty()) << "the toast shows for one second";
    EXPECT_EQ(PopupCount(), 1);
    EXPECT_EQ(levelLoads, 0);

    Click(*win, "Button_Claim");
    // The second tap must request a new video, which shows that the failed attempt left no claim
    // pending.
    EXPECT_EQ(video.shows.size(), 2u);
    video.Reward();
    Run(kCloseAnimation);
    EXPECT_DOUBLE_EQ(Cash() - before, 3.75);
    EXPECT_EQ(PopupCount(), 0);
  }
}

TEST_F(WinViewTest, NoVideoReadyToastsAndKeepsThePopupOpen) {
  SetWinTable(0, 3, false);
  VOQWinView* win = Open<VOQWinView>();  // no rewarded network at all
  ASSERT_NE(win, nullptr);
  Click(*win, "Button_Claim");
  Frame();
  EXPECT_TRUE(Shown(*win, "Button_Claim"));
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_DOUBLE_EQ(Cash(), 0);
  EXPECT_EQ(PopupCount(), 1);
}

// Interstitials are switched on here so that a close tap getting through would leave a trace in
// interstitial.shows. With them off, the empty list would prove nothing.
TEST_F(WinViewTest, WhileTheClaimVideoRunsTheCloseButtonNeitherPaysNorShowsAnAd) {
  SetWinTable(0, 3, true);
  ScriptedRewarded& video = AddRewarded();
  ScriptedInterstitial& interstitial = AddInterstitial();
  VOQWinView* win = Open<VOQWinView>();
  ASSERT_NE(win, nullptr);
  Run(3.1);
  ASSERT_TRUE(Shown(*win, "Button_Close"));

  Click(*win, "Button_Claim");
  Click(*win, "Button_Close");
  Click(*win, "Button_Claim");
  EXPECT_EQ(video.shows.size(), 1u);
  EXPECT_TRUE(interstitial.shows.empty());
  EXPECT_DOUBLE_EQ(Cash(), 0);

  video.Reward();
  // The popup is still in its closing animation after the reward, so its buttons can be tapped
  // again. Neither tap may add a second payment, coin fly or level load.
  Click(*win, "Button_Close");
  Click(*win, "Button_Claim");
  Run(kCloseAnimation);
  EXPECT_DOUBLE_EQ(Cash(), 3.75);
  EXPECT_EQ(coinFlies.size(), 1u);
  EXPECT_EQ(levelLoads, 1);
}

TEST_F(WinViewTest, ClosingPaysThePlainRewardOnceAfterTheInterstitialAndDisablesTheClaim) {
  SetWinTable(0, 3, true);
  ScriptedRewarded& video = AddRewarded();
  ScriptedInterstitial& interstitial = AddInterstitial();
  VOQWinView* win = Open<VOQWinView>();
  ASSERT_NE(win, nullptr);
  Run(3.1);

  Click(*win, "Button_Close");
  EXPECT_EQ(interstitial.shows, std::vector<std::string>{"pass_ins"});
  // Both ways out are shut as soon as the interstitial starts, before anything is paid. Otherwise
  // a claim tapped meanwhile could pay the multiplied reward on top of the plain one.
  EXPECT_FALSE(Shown(*win, "Button_Close"));
  EXPECT_FALSE(Child<engine::ui::Button>(*win, "Button_Claim")->interactable());
  Click(*win, "Button_Claim");
  Click(*win, "Button_Close");
  EXPECT_TRUE(video.shows.empty());
  EXPECT_DOUBLE_EQ(Cash(), 0);

  // Hiding the interstitial is what releases the plain reward; until then the balance stays at 0.
  interstitial.Hide();
  Run(kCloseAnimation);
  EXPECT_DOUBLE_EQ(Cash(), 1.25);
  EXPECT_EQ(coinFlies, std::vector<double>{1.25});
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(GameData::GetLevel(), 5);
}

// One free pass is configured. With the switch off the gate is not asked and the used count stays
// 0; with it on the gate is asked, lets the player off once and the count becomes 1. The count is
// what tells the two rounds apart, since both pay 1.25 without an ad.
TEST_F(WinViewTest, TheInterstitialGateIsAskedOnlyWhenTheWinTableAllowsInterstitials) {
  struct Case {
    bool insSwitch;
    int freePassesUsed;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.insSwitch);
    // The used count is stored in GameData and would outlast a round, so it is cleared before each
    // one.
    GameData::SetAdInsFree(0);
    SetWinTable(0, 3, c.insSwitch, /*freeInterstitials=*/1);
    VOQ::Ad::Reset();
    ScriptedInterstitial& interstitial = AddInterstitial();
    VOQWinView* win = Open<VOQWinView>();
    ASSERT_NE(win, nullptr);
    Run(3.1);
    const double before = Cash();
    Click(*win, "Button_Close");
    // Asking the gate spends its free pass; either way no interstitial shows and the reward is
    // paid at once.
    EXPECT_EQ(GameData::GetAdInsFree(), c.freePassesUsed);
    EXPECT_TRUE(interstitial.shows.empty());
    EXPECT_DOUBLE_EQ(Cash() - before, 1.25);
    Run(kCloseAnimation);
    EXPECT_EQ(PopupCount(), 0);
  }
}

// A failed show counts as finished: the player gets the reward and the next level even if no ad
// can be shown.
TEST_F(WinViewTest, AFailedInterstitialStillPaysThePlainReward) {
  SetWinTable(0, 3, true);
  VOQWinView* win = Open<VOQWinView>();  // no interstitial network: the show fails
  ASSERT_NE(win, nullptr);
  Run(3.1);
  Click(*win, "Button_Close");
  Run(kCloseAnimation);
  EXPECT_DOUBLE_EQ(Cash(), 1.25);
  EXPECT_EQ(levelLoads, 1);
}

// The win table is left as the fixture set it, so the first claim is free and pays the multiplied
// amount at once. The second tap lands during the closing animation and does not even make the
// click sound.
TEST_F(WinViewTest, AFreeClaimTappedTwicePaysOnce) {
  VOQWinView* win = Open<VOQWinView>();
  ASSERT_NE(win, nullptr);
  Click(*win, "Button_Claim");
  Click(*win, "Button_Claim");
  Run(kCloseAnimation);
  EXPECT_DOUBLE_EQ(Cash(), 3.75);
  EXPECT_EQ(SoundCount("click"), 1);
  EXPECT_EQ(levelLoads, 1);
}

TEST_F(WinViewTest, AVideoAnsweringAfterThePopupWentChangesNothing) {
  SetWinTable(0, 3, false);
  ScriptedRewarded& video = AddRewarded();
  VOQWinView* win = Open<VOQWinView>();
  ASSERT_NE(win, nullptr);
  Click(*win, "Button_Claim");
  // The video's callback outlives the popup that asked for it. From here win must not be used, and
  // the late reward has to find nobody to pay.
  world.ReplaceActiveScene("Empty");  // the popup goes with its scene
  Frame();
  video.Reward();
  EXPECT_DOUBLE_EQ(Cash(), 0);
}

TEST_F(WinViewTest, ThePlainWinPopupPaysNothingAndLoadsTheNextLevelOnce) {
  VOQNormalWinView* win = Open<VOQNormalWinView>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(SoundCount("levelSuccess"), 1);
  Click(*win, "Button_Claim");
  Click(*win, "Button_Claim");
  Run(kCloseAnimation);
  EXPECT_EQ(PopupCount(), 0);
  EXPECT_DOUBLE_EQ(Cash(), 0);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(GameData::GetLevel(), 5);
}

}  // namespace
}  // namespace game::testing
