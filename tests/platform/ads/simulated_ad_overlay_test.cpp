/*
 * Shows simulated ads over a game screen and checks what the player would see and touch: the ad
 * lies on top, swallows taps and counts down with the world's frames. Most tests load and show
 * through the simulated network, which then opens the view on the overlay; one calls the overlay
 * directly to get in before its layout has loaded. The last test adds drawing and counts
 * allocations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "tests/platform/ads/ad_overlay_fixture.h"
#include "tests/support/allocation_counter.h"

namespace platform::testing {
namespace {

constexpr engine::Vec2 kScreenCentre{360, 640};
// Ten pixels in from the left and from the bottom edge, to show that the ad covers more than the
// middle.
constexpr engine::Vec2 kScreenCorner{10, 1270};

// Whether `object` is `view` or lies under it.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* view) {
  // Starts with the object itself, so a view counts as under itself; a null object gives false.
  for (; object; object = object->parent())
    if (object == view) return true;
  return false;
}

TEST_F(AdOverlayTest, AShowCoversTheScreenAboveThePopupLayer) {
  AddPopupButton();
  LoadAndShow();
  engine::GameObject* view = overlay->ViewOf(kUnit);
  ASSERT_NE(view, nullptr) << "covered as the show starts";
  EXPECT_GT(view->GetComponent<engine::Canvas>()->sortingOrder(), 2000) << "above the toasts";
  EXPECT_EQ(view->Find("Image_Panel/TMP_Title")->GetComponent<engine::ui::Text>()->text(),
            "Advertisement");
  EXPECT_EQ(CountdownOf(), "Closes in 5 s");
  EXPECT_NE(view->Find("Image_Panel/TMP_Title")->GetComponent<engine::ui::Text>()->font(), nullptr)
      << "drawn with the game's font";

  Frame();
  std::vector<engine::ui::RaycastResult> hits;
  for (const engine::Vec2 point : {kScreenCentre, kScreenCorner}) {
    events.RaycastAll(point, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(IsUnder(hits.front().gameObject, view))
        << "the panel is topmost at " << point.x << ", " << point.y;
  }
}

TEST_F(AdOverlayTest, ATapOnTheAdDoesNotReachTheGame) {
  AddPopupButton();
  Frame();
  // Without this tap a count that stays at 1 later would prove nothing, as the button might never
  // have worked.
  Tap(kScreenCentre);
  ASSERT_EQ(clicks, 1) << "the button takes taps before the ad";

  LoadAndShow();
  Tap(kScreenCentre);
  Tap(kScreenCorner);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events.IsPointerOverUi(kScreenCentre)) << "the board ignores presses under the ad";
}

TEST_F(AdOverlayTest, TheCountdownFollowsTheFrames) {
  LoadAndShow();
  struct Step {
    double seconds;  // frames run since the previous step
    const char* shown;
  };
  // The label rounds the time left up: after 2.5 s there are 2.5 s left, shown as 3, and after 4.9
  // s the remaining 0.1 s still shows as 1.
  const Step steps[] = {
      {kFrame, "Closes in 5 s"},        // 4.98 s left
      {1.0 - kFrame, "Closes in 4 s"},  // whole seconds left show that second
      {0.5, "Closes in 4 s"},          {1.0, "Closes in 3 s"}, {2.4, "Closes in 1 s"},
  };
  double elapsed = 0;
  for (const Step& step : steps) {
    frames.Run(step.seconds);
    elapsed += step.seconds;
    EXPECT_EQ(CountdownOf(), step.shown) << "after " << elapsed << " s";
  }
}

TEST_F(AdOverlayTest, AnAdShownWhileTheLayoutLoadsIsCoveredOnceItIs) {
  // The new overlay has seen no frame yet, so its layout is still loading when the ad opens.
  auto fresh = std::make_shared<SimulatedAdOverlay>(world, network(), "AppLovin MAX");
  fresh->Opened("early", 5);
  EXPECT_EQ(fresh->ViewOf("early"), nullptr);
  Frame();
  EXPECT_NE(fresh->ViewOf("early"), nullptr);
  fresh.reset();
  Frame();
}

TEST_F(AdOverlayTest, AViewSurvivesASceneChangeUnderTheAd) {
  LoadAndShow();
  world.ReplaceActiveScene("Next");
  Frame();
  EXPECT_NE(overlay->ViewOf(kUnit), nullptr);
}

TEST_F(AdOverlayTest, ACountdownFrameDoesNotAllocate) {
  SimulatedUnitSettings longAd;
  longAd.fillRate = 1;
  longAd.loadLatency = 1;
  longAd.showSeconds = 30;
  longAd.rewardTiming = RewardTiming::Never;
  network().SetUnitSettings(kUnit, longAd);
  render.emplace(world, renderer);
  ui.AttachTo(*render);
  LoadAndShow();
  constexpr double kLongFrame = 0.25;  // drawing frames is slow; the countdown only needs seconds
  // The numbers 30 down to 18 use all ten digits.
  frames.Run(12.0, kLongFrame);        // warm-up: every digit drawn, from 30 down to 18
  engine::testing::AllocationCounter counter;
  // Eight frames, in which the label changes twice, to 17 and to 16, so new text is covered as
  // well as unchanged frames.
  frames.Run(2.0, kLongFrame);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(CountdownOf(), "Closes in 16 s");
}

}  // namespace
}  // namespace platform::testing
