/*
 * Two `World::Tick` calls without a request and one with it show that a `RenderSystem` builds and
 * draws its list only for the frame asked for. The world holds a tagged camera and one sprite, and
 * the `SoftwareRenderer` behind the wrapper lets the test read real pixels.
 */
#include "app/on_demand_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace app {
namespace {

// The frames it does not draw are not even built; the one asked for is drawn whole.
TEST(OnDemandRendererTest, OnlyTheFrameAskedForIsBuiltAndDrawn) {
  engine::World world;
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().SetOrthographicSize(6.4f);
  engine::Sprite sprite;
  sprite.region = {0, 0, 100, 100};
  world.CreateObject("tile").AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
  engine::SoftwareRenderer target(72, 128);
  OnDemandRenderer renderer(target);
  engine::RenderSystem system(world, renderer);

  world.Tick(1.0 / 60);
  EXPECT_EQ(system.framesDrawn(), 0u);
  EXPECT_EQ(system.drawList().size(), 0u);
  // Pixel (36, 64) is the middle of the 72x128 target; it stays fully transparent until a frame is
  // really drawn.
  EXPECT_EQ(target.target().At(36, 64), (engine::Rgba8{0, 0, 0, 0}));

  renderer.DrawNextFrame();
  world.Tick(1.0 / 60);
  EXPECT_EQ(system.framesDrawn(), 1u);
  EXPECT_EQ(system.lastFrame().quads, 1u);
  EXPECT_EQ(target.target().At(36, 64), (engine::Rgba8{255, 255, 255, 255}));

  // One request covers one frame, so this tick leaves the count at 1.
  world.Tick(1.0 / 60);
  EXPECT_EQ(system.framesDrawn(), 1u);
}

}  // namespace
}  // namespace app
