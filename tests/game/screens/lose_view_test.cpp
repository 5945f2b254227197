/*
 * Checks the losing screen through its two buttons: a retry must reload the same level, and a skip
 * must load the next one once its video pays out. Each test opens the popup with the inherited
 * fixture, clicks by name, and answers the scripted ad by hand. The effects are then read from the
 * popup count, the counted level loads and the stored level, which the fixture starts at 4.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/screens/text_terms.h"
#include "game/screens/voq_lose_view.h"
#include "popup_fixture.h"

namespace game::testing {
namespace {

constexpr double kCloseAnimation = 0.5;

class LoseViewTest : public PopupTest {};

TEST_F(LoseViewTest, RetryReloadsTheLevelAndASkippedVideoLoadsTheNext) {
  struct Case {
    const char* button;
    int levelAfter;
  };
  // Both cases run in one fixture instance, so the level, the load counter and the ad adapters are
  // set back by hand at the start of each pass. The sounds are not, which is why the count after
  // the loop is 2.
  for (const Case c : {Case{"Button_Retry", 4}, Case{"Button_NextLevel", 5}}) {
    SCOPED_TRACE(c.button);
    GameData::SetLevel(4);
    levelLoads = 0;
    VOQ::Ad::Reset();
    ScriptedRewarded& video = AddRewarded();
    VOQLoseView* lose = Open<VOQLoseView>();
    ASSERT_NE(lose, nullptr);
    Click(*lose, c.button);
    if (!video.shows.empty()) {
      EXPECT_EQ(video.shows, std::vector<std::string>{"spiklevel_video"});
      video.Reward();
    }
    Run(kCloseAnimation);
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(GameData::GetLevel(), c.levelAfter);
  }
  EXPECT_EQ(SoundCount("levelFail"), 2);
}

TEST_F(LoseViewTest, RetryWaitsForAnInterstitialTheGateAllows) {
  ScriptedInterstitial& interstitial = AddInterstitial();
  VOQLoseView* lose = Open<VOQLoseView>();
  ASSERT_NE(lose, nullptr);
  Click(*lose, "Button_Retry");
  EXPECT_EQ(interstitial.shows, std::vector<std::string>{"replay_ins"});
  Click(*lose, "Button_NextLevel");  // settled: no video while the retry goes ahead
  Click(*lose, "Button_Retry");
  EXPECT_EQ(interstitial.shows.size(), 1u);
  // A full closing time passes before the count, so a popup that had begun to close would be gone
  // by now.
  Run(kCloseAnimation);
  EXPECT_EQ(PopupCount(), 1) << "the popup waits for the interstitial";

  interstitial.Hide();
  Run(kCloseAnimation);
  EXPECT_EQ(PopupCount(), 0);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(GameData::GetLevel(), 4);
}

TEST_F(LoseViewTest, WhileTheSkipVideoRunsNeitherButtonAnswers) {
  ScriptedRewarded& video = AddRewarded();
  ScriptedInterstitial& interstitial = AddInterstitial();
  VOQLoseView* lose = Open<VOQLoseView>();
  ASSERT_NE(lose, nullptr);

  Click(*lose, "Button_NextLevel");
  EXPECT_FALSE(Child<engine::ui::Button>(*lose, "Button_NextLevel")->interactable());
  Click(*lose, "Button_NextLevel");
  // The interstitial adapter is there to catch this click: had the retry been answered, its show
  // list would not be empty.
  Click(*lose, "Button_Retry");
  EXPECT_EQ(video.shows.size(), 1u);
  EXPECT_TRUE(interstitial.shows.empty());

  video.Reward();
  Run(kCloseAnimation);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(GameData::GetLevel(), 5);
}

TEST_F(LoseViewTest, AFailedSkipVideoToastsAndHandsBothButtonsBack) {
  ScriptedRewarded& video = AddRewarded();
  VOQLoseView* lose = Open<VOQLoseView>();
  ASSERT_NE(lose, nullptr);
  Click(*lose, "Button_NextLevel");
  video.CloseEarly();
  Frame();
  EXPECT_EQ(Toasts(), std::vector<std::string>{TextTerms::Toast::LoadAdFail()});
  EXPECT_TRUE(Child<engine::ui::Button>(*lose, "Button_NextLevel")->interactable());
  EXPECT_TRUE(Child<engine::ui::Button>(*lose, "Button_Retry")->interactable());
  Run(kCloseAnimation);
  EXPECT_EQ(PopupCount(), 1);
  EXPECT_EQ(levelLoads, 0);

  // With no interstitial adapter added here, the retry has no ad to wait for and the popup closes
  // within the run.
  Click(*lose, "Button_Retry");
  Run(kCloseAnimation);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(GameData::GetLevel(), 4);
}

}  // namespace
}  // namespace game::testing
