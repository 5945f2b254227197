#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image.h"
#include "game/ui/view_layers.h"
#include "tests/support/reference_image.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

const std::filesystem::path kReference = kUiTestContent / "view_layers.png";

// One sample view per layer, each an opaque panel overlapping the others:
//   game  (blue)  x 10..130, y 10..210
//   popup (green) x 50..170, y 60..260
//   toast (red)   x 90..170, y 110..310
// in canvas pixels (origin bottom-left) on a 180x320 screen.
class ViewLayersScreenshotTest : public UiFrameworkTest {
 protected:
  engine::Rgba8 CanvasPixel(int x, int y) const { return renderer.target().At(x, 319 - y); }
};

TEST_F(ViewLayersScreenshotTest, EachLayerDrawsAboveTheOnesBeforeItWhateverTheOpenOrder) {
  const ViewLayers layers = CreateViewLayers(world);
  // Opened from the top layer down, so only the layers can put them in order.
  layers.toasts.AddView<SampleToastView>();
  layers.popups.AddView<SamplePopupView>();
  layers.game.AddView<SampleGameView>();
  Frame();
  Frame();
  ASSERT_EQ(
      layers.game.ChildrenCount() + layers.popups.ChildrenCount() + layers.toasts.ChildrenCount(),
      3);

  const engine::Rgba8 blue{26, 77, 230, 255}, green{26, 204, 77, 255}, red{230, 51, 26, 255},
      black{0, 0, 0, 255};
  EXPECT_EQ(CanvasPixel(20, 20), blue) << "the game view alone";
  EXPECT_EQ(CanvasPixel(60, 100), green) << "the popup over the game view";
  EXPECT_EQ(CanvasPixel(100, 150), red) << "the toast over both";
  EXPECT_EQ(CanvasPixel(160, 280), red);
  EXPECT_EQ(CanvasPixel(5, 300), black);

  EXPECT_TRUE(engine::testing::MatchesReferenceImage(renderer.target(), kReference));
}

}  // namespace
}  // namespace game::testing
