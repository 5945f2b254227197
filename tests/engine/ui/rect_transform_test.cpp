/*
 * Checks where rect transforms end up on the canvas, given as lower-left corner, width and height
 * with y going up. Size is the parent's span between the anchors plus sizeDelta; the pivot, a
 * share of that size, sits at the same share of the anchor span, moved by anchoredPosition. A
 * table of cases covers children of the canvas, and the tests after it add nesting, offsets, scale
 * and rotation, the safe area and a change of screen size.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_screen.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

void ExpectRect(UiRect got, UiRect want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  UiRect expected;  // canvas pixels on the 720x1280 screen
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, LaysOutInsideTheCanvas) {
  const LayoutCase& c = GetParam();
  auto& rt = world.CreateObject("E", &canvasObject).AddComponent<RectTransform>();
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchoredPosition);
  ExpectRect(rt.CanvasRect(), c.expected);
}

// StretchMovesWithPivot: the anchors span the full 720, so the width is 720 - 100 = 620. With
// pivot x 1 the right edge sits at 720 - 20 = 700, which puts the left edge at 80.
// TopLeftPivotOffCentre: the anchor point is (180, 640), the offset moves the top-left corner to
// (185, 635), and a height of 60 puts the bottom at 575.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{
            "Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {310, 615, 100, 50}},
        LayoutCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {-20, -40},
                   {0, 0},
                   {10, 20, 700, 1240}},
        LayoutCase{"TopRightCorner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 100},
                   {-10, -10},
                   {610, 1170, 100, 100}},
        LayoutCase{"BottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 150}, {0, 30}, {0, 30, 720, 150}},
        LayoutCase{"TopLeftPivotOffCentre",
                   {.25f, .5f},
                   {.25f, .5f},
                   {0, 1},
                   {80, 60},
                   {5, -5},
                   {185, 575, 80, 60}},
        LayoutCase{"StretchMovesWithPivot",
                   {0, .5f},
                   {1, .5f},
                   {1, .5f},
                   {-100, 40},
                   {-20, 0},
                   {80, 620, 620, 40}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiTest, NestedRectsLayOutInsideTheirParent) {
  RectTransform& panel = Element("Panel", canvasObject, 100, 200, 400, 300);
  auto& inner = world.CreateObject("Inner", &panel.gameObject()).AddComponent<RectTransform>();
  inner.SetAnchors({0, 0}, {1, 1});
  inner.SetOffsetMin({10, 10});
  inner.SetOffsetMax({-10, -20});
  ExpectRect(inner.CanvasRect(), {110, 210, 380, 270});

  // A centred parent pivot must not shift the child: parent space is relative to its pivot.
  panel.SetPivot({.5f, .5f});
  // (300, 350) is the panel's centre, 100 + 200 and 200 + 150, so the panel stays put while its
  // pivot changes.
  panel.SetAnchoredPosition({300, 350});
  ExpectRect(panel.CanvasRect(), {100, 200, 400, 300});
  ExpectRect(inner.CanvasRect(), {110, 210, 380, 270});

  RectTransform& corner = Element("Corner", inner.gameObject(), 0, 0, 20, 20);
  ExpectRect(corner.CanvasRect(), {110, 210, 20, 20});
}

TEST_F(UiTest, OffsetsAndSizeDeltaDescribeTheSameRect) {
  auto& rt = world.CreateObject("E", &canvasObject).AddComponent<RectTransform>();
  rt.SetAnchors({0, 0}, {1, 1});
  // Off centre on both axes, so a mix-up of pivot and offsets would show. Quarters are exact in
  // binary, which suits the EXPECT_EQ checks without a tolerance below.
  rt.SetPivot({.25f, .75f});
  rt.SetOffsetMin({30, 40});
  rt.SetOffsetMax({-50, -60});
  EXPECT_EQ(rt.offsetMin(), (Vec2{30, 40}));
  EXPECT_EQ(rt.offsetMax(), (Vec2{-50, -60}));
  EXPECT_EQ(rt.sizeDelta(), (Vec2{-80, -100}));
  ExpectRect(rt.CanvasRect(), {30, 40, 640, 1180});
  // Changing one side keeps the other.
  rt.SetOffsetMin({0, 0});
  EXPECT_EQ(rt.offsetMax(), (Vec2{-50, -60}));
  ExpectRect(rt.CanvasRect(), {0, 0, 670, 1220});
}

TEST_F(UiTest, ScaleAndRotationApplyAroundThePivot) {
  RectTransform& panel = Element("Panel", canvasObject, 0, 0, 100, 100);
  panel.SetPivot({.5f, .5f});
  panel.SetAnchoredPosition({200, 200});  // centre at (200, 200)
  RectTransform& child = Element("Child", panel.gameObject(), 0, 0, 50, 50);  // lower-left quarter
  panel.gameObject().SetLocalScale({2, 2, 1});
  // The scale works from the centre (200, 200): the panel's 150 to 250 becomes 100 to 300, and the
  // child's 150 to 200 becomes 100 to 200.
  ExpectRect(panel.CanvasRect(), {100, 100, 200, 200});
  ExpectRect(child.CanvasRect(), {100, 100, 100, 100});
  EXPECT_TRUE(child.ContainsCanvasPoint({190, 190}));
  EXPECT_FALSE(child.ContainsCanvasPoint({210, 190}));

  panel.gameObject().SetLocalScale({1, 1, 1});
  panel.gameObject().SetLocalEulerAngles({0, 0, 90});  // lower-left quarter turns to lower-right
  Vec2 c[4];
  child.GetWorldCorners(c);
  // Unturned, this corner is at (150, 150), left of and below the pivot; a quarter turn
  // counter-clockwise takes it to the right and below.
  EXPECT_NEAR(c[0].x, 250, 1e-3f);  // bottom-left corner of the child
  EXPECT_NEAR(c[0].y, 150, 1e-3f);
  EXPECT_TRUE(child.ContainsCanvasPoint({240, 160}));
  EXPECT_FALSE(child.ContainsCanvasPoint({160, 160}));

  panel.gameObject().SetLocalScale({0, 0, 1});  // collapsed: nothing to hit
  // The point is the pivot itself, where the whole panel collapses to, and it must still miss: a
  // zero scale has no inverse to map a point back with.
  EXPECT_FALSE(panel.ContainsCanvasPoint({200, 200}));
}

TEST_F(UiTest, SafeAreaAnchorsFitARectToTheSafeArea) {
  EXPECT_EQ(SafeArea(world), (UiRect{0, 0, 720, 1280}));
  ui.SetSafeArea({0, 60, 720, 1160});  // a notch at the top, a bar at the bottom
  const Anchors a = SafeAreaAnchors(SafeArea(world), ScreenSize(world));
  auto& rt = world.CreateObject("Safe", &canvasObject).AddComponent<RectTransform>();
  // The anchors come out at y 60 / 1280 and 1220 / 1280; with sizeDelta 0 the rect is just the
  // span between them.
  rt.SetAnchors(a.min, a.max);
  rt.SetSizeDelta({0, 0});
  ExpectRect(rt.CanvasRect(), {0, 60, 720, 1160});
  // A child at the top of the safe rect sits under the notch, not at the screen's top.
  auto& top = world.CreateObject("Top", &rt.gameObject()).AddComponent<RectTransform>();
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({.5f, 1});
  top.SetSizeDelta({0, 100});
  ExpectRect(top.CanvasRect(), {0, 1120, 720, 100});
}

TEST_F(UiTest, TheCanvasIsTheWholeScreen) {
  ExpectRect(canvasObject.GetComponent<RectTransform>()->CanvasRect(), {0, 0, 720, 1280});
  ui.SetScreenSize({1080, 1920});
  // No frame runs in between: the canvas rect follows the new size right away.
  ExpectRect(canvasObject.GetComponent<RectTransform>()->CanvasRect(), {0, 0, 1080, 1920});
}

}  // namespace
}  // namespace engine::ui::testing
