/*
 * Checks how an orthographic view turns world points into screen pixels and back, first on bare
 * projections and then through the camera component. Screen y grows downward from the top-left
 * corner, while world and canvas y grow upward, so the expected numbers flip y. The camera cases
 * put a component into a fresh world, move its object and ask for the same conversions. The last
 * case changes tags, active flags and enabled flags, and looks the main camera up again after
 * these changes.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(OrthoProjectionTest, MapsKnownPointsOfThePortraitScreen) {
  // The size is half the visible height: 12.8 units over 1280 pixels give 100 pixels per unit, and
  // 720 pixels then show 3.6 units to each side of x = 1.
  const OrthoProjection board{{1, 2}, 6.4f, 720, 1280};  // 100 pixels per unit
  EXPECT_FLOAT_EQ(board.pixelsPerUnit(), 100);
  struct Case {
    Vec3 world, screen;
  } cases[] = {
      {{1, 2, 0}, {360, 640, 0}},            // camera position: screen centre
      {{-2.6f, 8.4f, 0}, {0, 0, 0}},         // top-left corner
      {{4.6f, -4.4f, -5}, {720, 1280, -5}},  // bottom-right corner, z kept
      {{2, 3, 0}, {460, 540, 0}},            // one unit right and up: y goes down on screen
  };
  for (const auto& c : cases) {
    ExpectNear(board.WorldToScreen(c.world), c.screen);
    ExpectNear(board.ScreenToWorld(c.screen), c.world);
  }
}

TEST(OrthoProjectionTest, RoundTripsBothWaysForBoardAndCanvas) {
  const OrthoProjection views[] = {
      {{0, 0}, 5, 720, 1280}, {{-3.5f, 12}, 7.25f, 720, 1280}, OrthoProjection::ScreenSpace()};
  const Vec3 points[] = {{0, 0, 0}, {13.7f, -2.2f, 1}, {-400, 900, -5}, {0.001f, 719.5f, 0}};
  for (const auto& view : views)
    for (Vec3 p : points) {
      // Two conversions add up float rounding, and the points reach 900 units from the origin,
      // hence a tolerance twice the helper's default.
      ExpectNear(view.ScreenToWorld(view.WorldToScreen(p)), p, 2e-3f);
      ExpectNear(view.WorldToScreen(view.ScreenToWorld(p)), p, 2e-3f);
    }
}

TEST(OrthoProjectionTest, ScreenSpaceCanvasIsPixelsFromBottomLeft) {
  const OrthoProjection canvas = OrthoProjection::ScreenSpace(720, 1280);
  ExpectNear(canvas.WorldToScreen({0, 0, 0}), {0, 1280, 0});
  ExpectNear(canvas.WorldToScreen({720, 1280, 0}), {720, 0, 0});
  // y flips about the height of 1280: 1280 - 200 = 1080.
  ExpectNear(canvas.ScreenToWorld({100, 200, 0}), {100, 1080, 0});
}

TEST(OrthoProjectionTest, BoardToScreenToCanvasLandsOnTheSamePixel) {
  // A board point carried to the UI (as the coin fly does) lands where the tile is drawn.
  const OrthoProjection board{{0, 1}, 8, 720, 1280};
  const OrthoProjection canvas = OrthoProjection::ScreenSpace();
  const Vec3 tile{1.5f, -2, 0};
  const Vec3 onCanvas = canvas.ScreenToWorld(board.WorldToScreen(tile));
  ExpectNear(canvas.WorldToScreen(onCanvas), board.WorldToScreen(tile));
  // 1280 pixels over 16 units are 80 per unit. The tile lies 1.5 right of the view's centre and 3
  // below it.
  ExpectNear(onCanvas, {360 + 1.5f * 80, 640 - 3 * 80, 0});
}

TEST(CameraTest, FollowsItsObjectAndRefusesEmptySizes) {
  World world;
  GameObject& object = world.CreateObject("Main Camera");
  auto& camera = object.AddComponent<Camera>();
  camera.SetOrthographicSize(6.4f);
  // Zero and negative sizes are ignored and the last valid one stays, so the scale is not divided
  // by zero.
  camera.SetOrthographicSize(0);
  camera.SetOrthographicSize(-1);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 6.4f);
  object.SetPosition({2, -1, -10});
  ExpectNear(camera.WorldToScreenPoint({2, -1, 0}), {360, 640, 0});
  // 100 pixels right of and below the centre is one unit each way: x 2 + 1, y -1 - 1.
  ExpectNear(camera.ScreenToWorldPoint({460, 740, 0}), {3, -2, 0});
}

TEST(CameraTest, MainPrefersTheActiveCameraTaggedMainCamera) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  auto& other = world.CreateObject("UICamera").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), &other);
  GameObject& root = world.CreateObject("Root");
  GameObject& mainObject = world.CreateObject("Main Camera", &root);
  mainObject.SetTag("MainCamera");
  auto& main = mainObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), &main);
  // The tagged camera's own object is untouched; an inactive parent is enough to rule it out.
  root.SetActive(false);
  EXPECT_EQ(Camera::Main(world), &other);
  root.SetActive(true);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &other);
}

}  // namespace
}  // namespace engine
