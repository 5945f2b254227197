/*
 * Covers the views shown around a level: the loading screen, the start screen, the transition
 * cover and the toasts. Each test opens a view on a layer, advances simulated time past its
 * turning points and reads the layer's child count to see whether the view has closed itself. The
 * loading screen ends through a static flag, the cover reports its progress through a status
 * callback, and a toast goes by its own time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "game/play/game_scene.h"
#include "game/screens/cut_scenes_view.h"
#include "game/screens/loading_view.h"
#include "game/screens/main_view.h"
#include "game/screens/text_terms.h"
#include "game/screens/toast_view.h"
#include "game/ui/background_change.h"
#include "play_screens_fixture.h"

namespace game::testing {
namespace {

class FrameScreensTest : public PlayScreensTest {
 protected:
  std::string Tip(const VOQLoadingView& view) const {
    return Child<engine::ui::Text>(view, "TMP_LoadingTips")->text();
  }
};

TEST_F(FrameScreensTest, LoadingThatEndsEarlyStillShowsOneFullCycle) {
  VOQLoadingView::LoadingCompeleted = true;  // left over from an earlier boot
  VOQLoadingView* loading = Open<VOQLoadingView>(layers->game);
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(VOQLoadingView::LoadingCompeleted) << "a new loading view clears the flag";
  EXPECT_EQ(Tip(*loading), TextTerms::LoadingUI::LoadingTip1());

  Run(0.2);
  VOQLoadingView::LoadingCompeleted = true;
  // Now 0.8 s have passed and the flag has been set since 0.2 s, yet the view stays. It looks at
  // the flag when a cycle of about one second is full.
  Run(0.6);
  ASSERT_EQ(layers->game.ChildrenCount(), 1) << "the bar has not filled yet";
  EXPECT_GT(loading->fill(), 0.7f);
  // At 1.1 s the first cycle is over, so the view has closed.
  Run(0.3);
  EXPECT_EQ(layers->game.ChildrenCount(), 0);
}

TEST_F(FrameScreensTest, ALongLoadShowsEachTipForASecondAndStaysOnTheLast) {
  VOQLoadingView* loading = Open<VOQLoadingView>(layers->game);
  ASSERT_NE(loading, nullptr);
  const std::vector<std::string> tips = {
      TextTerms::LoadingUI::LoadingTip1(), TextTerms::LoadingUI::LoadingTip2(),
      TextTerms::LoadingUI::LoadingTip3(), TextTerms::LoadingUI::LoadingTip4(),
      TextTerms::LoadingUI::LoadingTip5(), TextTerms::LoadingUI::LoadingTip6(),
      TextTerms::LoadingUI::LoadingTip7(), TextTerms::LoadingUI::LoadingTip8(),
      TextTerms::LoadingUI::LoadingTip9(), TextTerms::LoadingUI::LoadingTip10()};
  std::vector<std::string> shown;
  for (int second = 0; second < 12; ++second) {
    // Sampling in the middle of each second keeps the reading away from the moment at which the
    // tip changes.
    Run(0.5);  // mid-cycle
    shown.push_back(Tip(*loading));
    Run(0.5);
  }
  std::vector<std::string> expected = tips;
  // Twelve seconds outlast the ten tips, so the eleventh and twelfth samples repeat the tenth tip
  // instead of going back to the first.
  expected.push_back(tips[9]);
  expected.push_back(tips[9]);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(layers->game.ChildrenCount(), 1);

  VOQLoadingView::LoadingCompeleted = true;
  // One further cycle is enough for the view to notice the flag.
  Run(1.0);
  EXPECT_EQ(layers->game.ChildrenCount(), 0);
}

TEST_F(FrameScreensTest, PlayClosesTheStartScreenWithAClick) {
  VOQMainView* main = Open<VOQMainView>(layers->game);
  ASSERT_NE(main, nullptr);
  Child<engine::ui::Button>(*main, "Button_Play")->InvokeClick();
  // Checked without running a frame: the click handler closes the view before it returns.
  EXPECT_EQ(layers->game.ChildrenCount(), 0);
  EXPECT_EQ(SoundCount("click"), 1);
}

// The cover swaps the background once it hides the board and lets the level be laid out only
// at its end, once.
TEST_F(FrameScreensTest, TheTransitionSwapsTheBackgroundThenReportsItsEndOnce) {
  // A board whose background changes every level, between two pictures.
  engine::GameObject& board = world.CreateObject("GameScene");
  GameScene& scene = board.AddComponent<GameScene>();
  engine::GameObject& background = world.CreateObject("Background", &board);
  background.AddComponent<engine::SpriteRenderer>();
  scene.backgroundChange = &background.AddComponent<BackgroundChange>();
  scene.backgroundChange->changeLevel = 1;
  // The two pictures let currentIndex tell whether the swap has happened: 0 before it and 1 after.
  scene.backgroundChange->images = {engine::Sprite{}, engine::Sprite{1, {0, 0, 2, 2}}};
  GameData::SetLevel(3);
  auto shownPicture = [&] { return scene.backgroundChange->currentIndex(); };
  std::vector<ViewStatus> statuses;
  VOQCutScenesView* cover =
      Open<VOQCutScenesView>(layers->toasts, [&](ViewStatus s) { statuses.push_back(s); });
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(statuses, std::vector<ViewStatus>{ViewStatus::ShowSuccess});

  // The swap lies between 0.3 s and 0.6 s and the end between 0.6 s and 1.1 s, so the three runs
  // place one check before, between and after them.
  Run(0.3);
  EXPECT_EQ(shownPicture(), 0);
  Run(0.3);
  EXPECT_EQ(shownPicture(), 1);
  EXPECT_EQ(statuses.size(), 1u) << "the level waits for the cover's end";
  Run(0.5);
  EXPECT_EQ(shownPicture(), 1);
  // Comparing the whole list also proves that the completion came once and before the destruction.
  EXPECT_EQ(statuses,
            (std::vector<ViewStatus>{ViewStatus::ShowSuccess, ViewStatus::BusinessCompleted,
                                     ViewStatus::Destroy}));
  EXPECT_EQ(layers->toasts.ChildrenCount(), 0);
}

TEST_F(FrameScreensTest, AToastOfOneSecondIsFullyShownFromTheFadeInUntilItsTimeThenGoes) {
  VOQToastView::Show("Hello", 1.0f);
  Frame();
  ASSERT_EQ(Toasts(), std::vector<std::string>{"Hello"});
  auto* toast = dynamic_cast<VOQToastView*>(layers->toasts.OpenViews().front());
  ASSERT_NE(toast, nullptr);
  // These runs reach 0.15 s, 0.35 s, 0.95 s and 1.35 s: inside the fade-in, just after it, near
  // the end of the full second, and after the fade-out.
  Run(0.15);
  EXPECT_GT(toast->canvasGroup()->alpha(), 0.0f);
  EXPECT_LT(toast->canvasGroup()->alpha(), 1.0f);
  Run(0.2);
  EXPECT_FLOAT_EQ(toast->canvasGroup()->alpha(), 1.0f);
  Run(0.6);
  EXPECT_FLOAT_EQ(toast->canvasGroup()->alpha(), 1.0f);
  EXPECT_TRUE(toast->animating());
  Run(0.4);
  EXPECT_TRUE(Toasts().empty()) << "gone 1.3 s after it appeared";
}

TEST_F(FrameScreensTest, OverlappingToastsAreSeparateViews) {
  VOQToastView::Show("one", 1.0f);
  Frame();
  VOQToastView::Show("two", 1.0f);
  Frame();
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"one", "two"}));
  // The toasts opened one frame apart and run out separately, so 1.4 s covers the 1.3 s life of
  // both.
  Run(1.4);
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace game::testing
