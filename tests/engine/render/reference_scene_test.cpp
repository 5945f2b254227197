/*
 * Renders one small scene through the whole path, from world objects to pixels, and compares it
 * with a stored picture. Five sprites cover layers, orders, rotation, mirroring, scale, tint and
 * transparency, and a draw source adds two UI quads on a canvas. A single world tick draws the
 * frame into the software renderer, whose target is then compared. The comparison lets a channel
 * differ by up to two.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/reference_image.h"

namespace engine {
namespace {

const std::filesystem::path kReference =
    std::filesystem::path(MATCHVAULT_TEST_DATA) / "render" / "small_scene.png";

// A 16x16 tile face: a coloured card with a lighter border and a see-through corner notch.
Image TileFace(Rgba8 face) {
  Image image(16, 16, face);
  for (int i = 0; i < 16; ++i)
    for (int j : {0, 15}) {
      image.Set(i, j, {255, 255, 255, 255});
      image.Set(j, i, {255, 255, 255, 255});
    }
  for (int y = 5; y < 11; ++y)
    for (int x = 5; x < 11; ++x) image.Set(x, y, {20, 20, 20, 255});
  // Comes last because it cuts through the border drawn above. With a single corner missing, a
  // turned or mirrored tile can be told from an upright one.
  for (int y = 0; y < 3; ++y)
    for (int x = 13; x < 16; ++x) image.Set(x, y, {0, 0, 0, 0});
  return image;
}

// A clipped half-transparent UI panel and an opaque button on top of it.
class Panel : public DrawSource {
 public:
  // Keeps a reference, so the canvas must outlive the panel.
  explicit Panel(const Canvas& canvas) : canvas_(canvas) {}
  void SubmitDraws(DrawList& list, const RenderSystem&) override {
    DrawQuad panel;
    panel.corners[0] = {8, 88};
    panel.corners[1] = {152, 88};
    panel.corners[2] = {152, 116};
    panel.corners[3] = {8, 116};
    panel.tint = {0, 0, 0, 0.6f};
    list.Add(panel, canvas_.Order(0, 0));
    // Copies the panel so that fields not set below stay the same.
    DrawQuad button = panel;
    button.corners[0] = {100, 80};
    button.corners[1] = {170, 80};
    button.corners[2] = {170, 110};
    button.corners[3] = {100, 110};
    button.tint = {0.95f, 0.75f, 0.1f, 1};
    // The button spans x 100 to 170 and y 80 to 110; the clip leaves x 100 to 152 and y 88 to 110.
    button.clip = {true, {8, 88, 144, 28}};  // cut to the panel
    list.Add(button, canvas_.Order(0, 1));
  }

 private:
  const Canvas& canvas_;
};

TEST(ReferenceSceneTest, SoftwareRenderMatchesTheCommittedImage) {
  World world;
  SoftwareRenderer renderer(160, 120);
  RenderSystem system(world, renderer, SortingLayers({"Default", "Crates", "Guide"}));
  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(6);  // 10 pixels per unit
  camera.SetBackgroundColor({0.15f, 0.2f, 0.3f, 1});

  const TextureId red = renderer.CreateTexture(TileFace({220, 50, 50, 255}));
  const TextureId green = renderer.CreateTexture(TileFace({40, 170, 80, 255}));
  auto tile = [&](TextureId texture, Vec3 position, float degrees, Vec3 scale, Color color,
                  const char* layer, int order) {
    GameObject& object = world.CreateObject("tile");
    object.SetPosition(position);
    object.SetLocalEulerAngles({0, 0, degrees});
    object.SetLocalScale(scale);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite({texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 8});  // 2 units: 20 pixels
    sprite.SetColor(color);
    sprite.SetSortingLayerName(layer);
    sprite.SetSortingOrder(order);
  };
  // Centred at pixel (40, 40) and 20 wide. The next tile is centred at (50, 30) and covers the
  // quarter from (40, 30) to (50, 40), as its order is higher.
  tile(red, {-4, 2, 0}, 0, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, "Default", 1);  // covered: grey
  tile(green, {-3, 3, 0}, 0, {1, 1, 1}, {1, 1, 1, 1}, "Default", 2);
  tile(red, {1, 2, 0}, 30, {1.5f, 1.5f, 1}, {1, 1, 1, 1}, "Crates", 0);      // turned, bigger
  // Lies over the turned tile because its layer comes later, and lets it show through at half
  // strength.
  tile(green, {1.5f, 2.5f, 0}, 0, {-1, 1, 1}, {1, 1, 1, 0.5f}, "Guide", 0);  // mirrored, faded
  tile(green, {5, -1, 0}, -90, {0.5f, 0.5f, 1}, {1, 1, 1, 1}, "Default", 0);

  const Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
  Panel panel(canvas);
  system.AddSource(panel);
  world.Tick(1.0 / 60);
  // The panel is destroyed before the system, being declared after it, so it is taken out first.
  system.RemoveSource(panel);
  // Five sprites and the panel's two quads. The figures are still those of the tick's frame.
  EXPECT_EQ(system.lastFrame().quads, 7u);

  EXPECT_TRUE(testing::MatchesReferenceImage(renderer.target(), kReference));
}

}  // namespace
}  // namespace engine
