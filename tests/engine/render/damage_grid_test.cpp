#include "engine/render/damage_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// How many of the rectangles cover each pixel of a w x h frame.
std::vector<int> Coverage(const std::vector<PixelRect>& rects, int w, int h) {
  std::vector<int> covered(static_cast<size_t>(w) * h, 0);
  for (const PixelRect& r : rects) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, w);
    EXPECT_LE(r.y + r.h, h);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++covered[static_cast<size_t>(y) * w + x];
  }
  return covered;
}

TEST(DamageGridTest, RectanglesAreDisjointInsideTheFrameAndCoverEveryMark) {
  // A frame whose size is not a whole number of cells.
  constexpr int kW = 100, kH = 70;
  const std::vector<PixelRect> marks = {
      {5, 5, 10, 10}, {20, 5, 30, 3}, {60, 40, 100, 100}, {-50, 30, 60, 5}, {33, 33, 0, 9}};
  DamageGrid grid;
  grid.Reset(kW, kH);
  for (const PixelRect& mark : marks) grid.Mark(mark);
  const std::vector<int> covered = Coverage(grid.Rects(), kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int n = covered[static_cast<size_t>(y) * kW + x];
      ASSERT_LE(n, 1) << "drawn twice at " << x << "," << y;
      bool marked = false;
      for (const PixelRect& m : marks)
        marked = marked || (x >= m.x && x < m.x + m.w && y >= m.y && y < m.y + m.h);
      if (marked) {
        ASSERT_EQ(n, 1) << "a marked pixel is not covered at " << x << "," << y;
      }
    }
  // 1 + 3 + 12 + 2 of the 7 x 5 cells; the empty mark marks none.
  EXPECT_DOUBLE_EQ(grid.MarkedFraction(), 18.0 / 35.0);
}

TEST(DamageGridTest, MarkingAllGivesTheWholeFrameAndResetClears) {
  DamageGrid grid;
  grid.Reset(40, 33);
  grid.MarkAll();
  EXPECT_EQ(grid.MarkedFraction(), 1.0);
  ASSERT_EQ(grid.Rects().size(), 1u);
  EXPECT_EQ(grid.Rects()[0], (PixelRect{0, 0, 40, 33}));
  grid.Reset(40, 33);
  EXPECT_TRUE(grid.Rects().empty());
  grid.Mark({1000, 1000, 5, 5});  // off the frame
  grid.Mark({0, 0, 2147483647, 2147483647});
  EXPECT_EQ(grid.MarkedFraction(), 1.0);
}

}  // namespace
}  // namespace engine
