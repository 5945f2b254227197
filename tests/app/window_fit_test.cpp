#include "app/window_fit.h"

#include <gtest/gtest.h>

namespace app {
namespace {

constexpr engine::Vec2 kScreen{720, 1280};

TEST(WindowFitTest, WindowKeepsTheScreenSizeWhenItFitsElseShrinksKeepingTheAspect) {
  struct Case {
    engine::Vec2 usable, expected;
  };
  const Case cases[] = {
      {{1920, 1400}, {720, 1280}},  // fits: not enlarged
      {{1920, 1040}, {585, 1040}},  // a 1080p desktop minus its panel: height limits
      {{360, 2000}, {360, 640}},    // a narrow area: width limits
      {{0, 0}, {1, 1}},             // no usable area reported: still a window
  };
  for (const Case& c : cases) {
    const engine::Vec2 size = WindowSizeFor(kScreen, c.usable);
    EXPECT_EQ(size, c.expected) << c.usable.x << "x" << c.usable.y;
  }
}

TEST(WindowFitTest, WindowPointsMapToScreenPixelsThroughTheLetterbox) {
  // A wide window: bars left and right, the screen shown at half size.
  const WindowRect shown = Letterbox(kScreen, {1000, 640});
  EXPECT_FLOAT_EQ(shown.x, 320);
  EXPECT_FLOAT_EQ(shown.y, 0);
  EXPECT_FLOAT_EQ(shown.width, 360);
  EXPECT_FLOAT_EQ(shown.height, 640);

  struct Case {
    engine::Vec2 window, screen;
  };
  const Case cases[] = {
      {{500, 320}, {360, 640}},   // centre
      {{320, 0}, {0, 0}},         // top-left corner of the shown screen
      {{410, 480}, {180, 960}},   // a quarter across, three quarters down
      {{10, 320}, {0, 640}},      // on the left bar: the nearest edge
      {{990, 700}, {719, 1279}},  // beyond the bottom right: the last pixel
  };
  for (const Case& c : cases) {
    const engine::Vec2 p = WindowToScreen(c.window, kScreen, shown);
    EXPECT_FLOAT_EQ(p.x, c.screen.x) << c.window.x << "," << c.window.y;
    EXPECT_FLOAT_EQ(p.y, c.screen.y) << c.window.x << "," << c.window.y;
  }
}

TEST(WindowFitTest, TallWindowHasBarsAboveAndBelow) {
  const WindowRect shown = Letterbox(kScreen, {360, 1000});
  EXPECT_FLOAT_EQ(shown.x, 0);
  EXPECT_FLOAT_EQ(shown.y, 180);
  EXPECT_FLOAT_EQ(shown.height, 640);
  EXPECT_EQ(WindowToScreen({180, 500}, kScreen, shown), (engine::Vec2{360, 640}));
}

}  // namespace
}  // namespace app
