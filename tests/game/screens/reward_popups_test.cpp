/*
 * Drives the reward popups for the chest, the cash tile and the wheel's cash through claiming,
 * closing and ad results, and checks what reaches the player's cash. Popups are opened in their
 * layer, tapped by button name and given simulated time with Run, while scripted ads let a test
 * decide when a video or an interstitial ends. The reward tables and the free counters decide
 * whether a claim pays at once or asks for a video first, so they are set before a popup opens.
 * Cash and coin flies add up over the rounds of a test, so looped tests compare with a value taken
 * before the tap or check the total at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/money_format.h"
#include "game/screens/chest_pointer.h"
#include "game/screens/text_terms.h"
#include "game/screens/voq_collect_cash_chess_view.h"
#include "game/screens/voq_collect_cash_view.h"
#include "game/screens/voq_collect_chest_view.h"
#include "popup_fixture.h"

namespace game::testing {
namespace {

// The longest leaving animation (the opened chest) lasts 0.5 s.
constexpr double kLeaveAnimation = 0.7;

// Neighbouring values pin the borders: -175 is still in cell 0 and -174.9 already in cell 1; 69 is
// in cell 2 and 70 in cell 3. The last cell of the row caps the result, so 200 gives 4 with five
// cells but 2 with three. With no cells the result is 0.
TEST(ChestPointerTest, TheCellUnderThePointerFollowsTheBoundaryTable) {
  struct Case {
    float x;
    int cells;
    int cell;
  };
  const Case cases[] = {{-250, 5, 0},
                        {-175, 5, 0},
                        {-174.9f, 5, 1},
                        {-70, 5, 1},
                        {0, 5, 2},
                        {69, 5, 2},
                        {70, 5, 3},
                        {169, 5, 3},
                        {200, 5, 4},
                        {250, 5, 4},
                        // A shorter row: everything right of -70 is its last cell.
                        {0, 3, 2},
                        {200, 3, 2},
                        {-100, 3, 1},
                        {100, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ChestPointer::CellAt(c.x, c.cells), c.cell) << c.x << " over " << c.cells;
  // With no multiples the answer is 1, so a reward multiplied by it stays as it is.
  EXPECT_EQ(ChestPointer::MultipleAt(0, {}), 1);
}

class RewardPopupsTest : public PopupTest {
 protected:
  // One free claim: the first popup of a kind pays without a video, later ones need one. Tests
  // that want another rule call SetRewardTables again before opening.
  RewardPopupsTest() { SetRewardTables(/*videoFree=*/1, /*insSwitch=*/false); }

  std::string RewardText(GGView& view) {
    return Child<engine::ui::Text>(view, "TMP_Reward")->text();
  }
};

class ChestViewTest : public RewardPopupsTest {
 protected:
  ChestViewTest() { expectedCoinFlyLevel = CoinFlyLevel::Level2; }
};

TEST_F(ChestViewTest, TheClaimPaysTheRewardTimesTheMultipleUnderThePointer) {
  struct Case {
    double swingSeconds;  // how long the pointer swings before the tap
    float multiple;
  };
  // The pointer starts at x = 0 (the middle cell) and reaches the right end after 0.8 s.
  for (const Case c : {Case{0, 3}, Case{0.7, 5}}) {
    SCOPED_TRACE(c.swingSeconds);
    // One free claim is allowed, so a count of 0 makes this chest free again; without the reset
    // the second round would need a video.
    GameData::SetChestAdVideoFree(0);
    VOQCollectChestView* chest = Open<VOQCollectChestView>();
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->needsVideo());
    Run(c.swingSeconds);
    EXPECT_EQ(RewardText(*chest), MoneyFormat::FormatWithIcon(1.25 * chest->CurrentMultiple(), 0))
        << "the reward text follows the pointer";
    const double before = Cash();
    Tap(*chest, "Button_Claim");
    // The chest's reward is 1.25, so x3 pays 3.75 and x5 pays 6.25.
    EXPECT_DOUBLE_EQ(Cash() - before, 1.25 * c.multiple);
    EXPECT_DOUBLE_EQ(coinFlies.back(), 1.25 * c.multiple);
    Run(kLeaveAnimation);
    EXPECT_EQ(PopupCount(), 0);
  }
  EXPECT_EQ(levelLoads, 0) << "a reward popup never loads a level";
  EXPECT_EQ(GameData::GetChestChessCount(), 2);
  EXPECT_EQ(SoundCount("bonusShow2"), 2);
}

TEST_F(ChestViewTest, TheRowShowsTheMultiplesAndOnlyTheFirstVideoFreeChestsAreFree) {
  ScriptedRewarded& video = AddRewarded();
  VOQCollectChestView* chest = Open<VOQCollectChestView>();
  ASSERT_NE(chest, nullptr);
  const engine::GameObject& row =
      Child<engine::ui::RectTransform>(*chest, "RecTrans_Multiples")->gameObject();
  std::vector<std::string> cells;
  for (size_t i = 0; i < row.childCount(); ++i)
    cells.push_back(row.child(i)->GetComponentInChildren<engine::ui::Text>(true)->text());
  EXPECT_EQ(cells, (std::vector<std::string>{"x1", "x2", "x3", "x4", "x5"}));
  EXPECT_FALSE(Shown(*chest, "GameObj_Image_AdIcon"));
  // Uses up the one free claim, so that the next chest needs a video.
  Tap(*chest, "Button_Claim");
  Run(kLeaveAnimation);

  chest = Open<VOQCollectChestView>();
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->needsVideo());
  EXPECT_TRUE(Shown(*chest, "GameObj_Image_AdIcon"));
  EXPECT_FALSE(Shown(*chest, "Button_Close"));
  // The close is hidden at opening and has appeared after 3.1 s; later tests wait this long before
  // they tap it.
  Run(3.1);
  EXPECT_TRUE(Shown(*chest, "Button_Close"));
  const double before = Cash();
  Tap(*chest, "Button_Claim");
  EXPECT_EQ(video.shows, std::vector<std::string>{"chest_video"});
  EXPECT_DOUBLE_EQ(Cash(), before) << "nothing is paid before the video rewards";
  video.Reward();
  Run(kLeaveAnimation);
  // Only an increase is checked, as the multiple depends on where the pointer was after 3.1 s.
  EXPECT_GT(Cash(), before);
  EXPECT_EQ(PopupCount(), 0);
  // Still 1: a chest paid through a video does not count as a free one.
  EXPECT_EQ(GameData::GetChestAdVideoFree(), 1);
}

// Closing pays the plain reward once: at once without an interstitial, after it (hidden or
// failed) otherwise; the claim can no longer pay.
TEST_F(ChestViewTest, ClosingPaysTheRewardTimesOneAndDisablesTheClaim) {
  // Failed means that interstitials are switched on but none is added, so there is nothing to show
  // and the reward must still come.
  enum class Ins { Off, Hidden, Failed };
  for (const Ins ins : {Ins::Off, Ins::Hidden, Ins::Failed}) {
    SCOPED_TRACE(static_cast<int>(ins));
    // No free claims, so a claim that slipped through would show up in video.shows.
    SetRewardTables(0, ins != Ins::Off);
    VOQ::Ad::Reset();
    ScriptedRewarded& video = AddRewarded();
    ScriptedInterstitial* interstitial = ins == Ins::Hidden ? &AddInterstitial() : nullptr;
    VOQCollectChestView* chest = Open<VOQCollectChestView>();
    ASSERT_NE(chest, nullptr);
    Run(3.1);
    const double before = Cash();
    const size_t flies = coinFlies.size();
    Tap(*chest, "Button_Close");
    EXPECT_FALSE(Shown(*chest, "Button_Close"));
    EXPECT_FALSE(Child<engine::ui::Button>(*chest, "Button_Claim")->interactable());
    // Even a claim that got through to the button does nothing now.
    Child<engine::ui::Button>(*chest, "Button_Claim")->InvokeClick();
    EXPECT_TRUE(video.shows.empty());
    if (interstitial) {
      EXPECT_EQ(interstitial->shows, std::vector<std::string>{"chest_ins"});
      EXPECT_DOUBLE_EQ(Cash(), before) << "paid after the interstitial";
      interstitial->Hide();
    }
    Run(kLeaveAnimation);
    EXPECT_DOUBLE_EQ(Cash() - before, 1.25);
    EXPECT_EQ(coinFlies.size(), flies + 1);
    EXPECT_EQ(PopupCount(), 0);
  }
}

TEST_F(ChestViewTest, WhileTheClaimVideoPlaysTheCloseDoesNothingAndAFailureGivesTheClaimBack) {
  SetRewardTables(0, true);
  ScriptedRewarded& video = AddRewarded();
  ScriptedInterstitial& interstitial = AddInterstitial();
  VOQCollectChestView* chest = Open<VOQCollectChestView>();
  ASSERT_NE(chest, nullptr);
  Run(3.1);
  Tap(*chest, "Button_Claim");
  // Read after the claim has stopped the pointer, so it is the multiple that the later payment
  // must use.
  const float multiple = chest->CurrentMultiple();
  Tap(*chest, "Button_Close");
  EXPECT_TRUE(interstitial.shows.empty());
  EXPECT_DOUBLE_EQ(Cash(), 0);

  video.CloseEarly();  // a plain failure would fall back to the interstitial network
  Frame();
  EXPECT_TRUE(Shown(*chest, "Button_Claim"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{TextTerms::Toast::LoadAdFail()});
  Run(1.5);
  EXPECT_TRUE(Toasts().empty()) << "the toast shows for one second";
  EXPECT_EQ(chest->CurrentMultiple(), multiple) << "the pointer stays where the claim stopped it";

  Tap(*chest, "Button_Claim");
  ASSERT_EQ(video.shows.size(), 2u);
  video.Reward();
  // The reward has been granted, so this close must neither add the plain 1.25 nor show an
  // interstitial.
  Tap(*chest, "Button_Close");
  Run(kLeaveAnimation);
  EXPECT_DOUBLE_EQ(Cash(), 1.25 * multiple);
  EXPECT_TRUE(interstitial.shows.empty());
  EXPECT_EQ(PopupCount(), 0);
}

using CashTileViewTest = RewardPopupsTest;

TEST_F(CashTileViewTest, TheClaimPaysTheRewardFreeFirstThenThroughAVideo) {
  expectedCoinFlyLevel = CoinFlyLevel::Level1;
  ScriptedRewarded& video = AddRewarded();
  // The order matters: the first round uses the free claim, which is why the second one needs the
  // video.
  for (const bool needsVideo : {false, true}) {
    SCOPED_TRACE(needsVideo);
    VOQCollectCashChessView* cash = Open<VOQCollectCashChessView>();
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->needsVideo(), needsVideo);
    EXPECT_EQ(RewardText(*cash), "<sprite=0>0.75");
    EXPECT_EQ(Shown(*cash, "GameObj_Image_AdIcon"), needsVideo);
    const double before = Cash();
    Tap(*cash, "Button_Claim");
    // A second tap must not pay again or ask for another video: each round adds 0.75 once, and
    // video.shows holds a single entry at the end.
    Tap(*cash, "Button_Claim");
    if (needsVideo) video.Reward();
    Run(kLeaveAnimation);
    EXPECT_DOUBLE_EQ(Cash() - before, 0.75);
    EXPECT_EQ(PopupCount(), 0);
  }
  EXPECT_EQ(coinFlies, (std::vector<double>{0.75, 0.75}));
  EXPECT_EQ(video.shows, std::vector<std::string>{"dollor_video"});
  EXPECT_EQ(GameData::GetCashChessCount(), 2);
  EXPECT_EQ(GameData::GetCashChessAdVideoFree(), 1);
}

TEST_F(CashTileViewTest, ACashTileClosedThroughAnyPathPaysNothing) {
  enum class Ins { Off, Hidden, Failed };
  for (const Ins ins : {Ins::Off, Ins::Hidden, Ins::Failed}) {
    SCOPED_TRACE(static_cast<int>(ins));
    SetRewardTables(0, ins != Ins::Off);
    VOQ::Ad::Reset();
    ScriptedRewarded& video = AddRewarded();
    ScriptedInterstitial* interstitial = ins == Ins::Hidden ? &AddInterstitial() : nullptr;
    VOQCollectCashChessView* cash = Open<VOQCollectCashChessView>();
    ASSERT_NE(cash, nullptr);
    Run(3.1);
    Tap(*cash, "Button_Close");
    // Clicks the claim right after the close; the closing popup must neither pay nor start a
    // video.
    Child<engine::ui::Button>(*cash, "Button_Claim")->InvokeClick();
    if (interstitial) {
      EXPECT_EQ(interstitial->shows, std::vector<std::string>{"dollor_ins"});
      interstitial->Hide();
    }
    Run(kLeaveAnimation);
    EXPECT_TRUE(video.shows.empty());
    EXPECT_EQ(PopupCount(), 0);
  }
  // Checked after the loop: the total over all three rounds is still zero.
  EXPECT_DOUBLE_EQ(Cash(), 0);
  EXPECT_TRUE(coinFlies.empty());
}

TEST_F(CashTileViewTest, AFailedVideoGivesTheClaimBackAndTheCloseStaysWithoutPaying) {
  SetRewardTables(0, false);
  ScriptedRewarded& video = AddRewarded();
  VOQCollectCashChessView* cash = Open<VOQCollectCashChessView>();
  ASSERT_NE(cash, nullptr);
  Run(3.1);
  Tap(*cash, "Button_Claim");
  Tap(*cash, "Button_Close");
  EXPECT_EQ(PopupCount(), 1) << "the close waits while the video plays";
  video.CloseEarly();
  Frame();
  EXPECT_TRUE(Shown(*cash, "Button_Claim"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{TextTerms::Toast::LoadAdFail()});
  // The close was ignored while the video ran; after the failure it works again.
  Tap(*cash, "Button_Close");
  video.Reward();  // too late: the player closed
  Run(kLeaveAnimation);
  EXPECT_DOUBLE_EQ(Cash(), 0);
  EXPECT_EQ(PopupCount(), 0);
}

TEST_F(RewardPopupsTest, TheCashCollectPaysItsAmountOnceAndReportsBeforeItLeaves) {
  std::vector<ViewStatus> statuses;
  // Popup count at the moment of each status, to show that the completed payment is reported while
  // the popup is still open.
  std::vector<int> popupsAtStatus;
  // Filled by the setup callback once the popup exists; the loop below waits up to three frames
  // for that.
  VOQCollectCashView* collect = nullptr;
  layers->popups.AddView<VOQCollectCashView>(
      [&collect](VOQCollectCashView& view) {
        collect = &view;
        view.InitView(20);
      },
      [&](ViewStatus status) {
        statuses.push_back(status);
        popupsAtStatus.push_back(PopupCount());
      });
  for (int i = 0; i < 3 && !collect; ++i) Frame();
  ASSERT_NE(collect, nullptr);
  EXPECT_EQ(RewardText(*collect), "<sprite=0>20");
  EXPECT_EQ(SoundCount("bonusShow1"), 1);

  Tap(*collect, "Button_Claim");
  EXPECT_DOUBLE_EQ(Cash(), 20);
  EXPECT_EQ(coinFlies, std::vector<double>{20});
  EXPECT_EQ(statuses,
            (std::vector<ViewStatus>{ViewStatus::ShowSuccess, ViewStatus::BusinessCompleted}));
  EXPECT_EQ(popupsAtStatus.back(), 1) << "reported before the closing animation ends";
  Run(kLeaveAnimation);
  EXPECT_EQ(PopupCount(), 0);
  EXPECT_DOUBLE_EQ(Cash(), 20);
  EXPECT_EQ(statuses.back(), ViewStatus::Destroy);
}

}  // namespace
}  // namespace game::testing
