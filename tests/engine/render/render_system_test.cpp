/*
 * Checks how the render system turns a world into a frame: it gathers sprites and registered draw
 * sources into one list, sorts it and hands it to the renderer. Most cases build the frame without
 * drawing it and recognise quads by made-up texture ids. Others tick the world or render directly,
 * to check pixels, frame counts and memory use. A draw source local to a test is removed before
 * the test ends, because the system in the fixture outlives it.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

// Submits one UI quad per call on a canvas order.
class UiQuads : public DrawSource {
 public:
  explicit UiQuads(int canvasOrder) : canvasOrder_(canvasOrder) {}
  void SubmitDraws(DrawList& list, const RenderSystem&) override {
    DrawQuad q;
    // Differs from the ids given to sprites in these tests, so a UI quad can be told from a
    // sprite.
    q.texture = 77;
    list.Add(q, {DrawOrder::Space::Ui, canvasOrder_, 0, 0});
  }

 private:
  int canvasOrder_;
};

class RenderSystemTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the camera object already exists. The tag makes it
  // the main camera.
  RenderSystemTest() {
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().SetOrthographicSize(6.4f);  // 100 pixels per unit
  }

  SpriteRenderer& AddSprite(const char* name, TextureId texture, const char* layer, int order,
                            GameObject* parent = nullptr) {
    auto& sprite = world.CreateObject(name, parent).AddComponent<SpriteRenderer>();
    Sprite s;
    s.texture = texture;
    s.region = {0, 0, 100, 50};
    sprite.SetSprite(s);
    sprite.SetSortingLayerName(layer);
    sprite.SetSortingOrder(order);
    return sprite;
  }

  std::vector<TextureId> DrawnTextures() {
    // Leaves the list sorted, so the ids come back in drawing order, with no need for real
    // textures behind them.
    system.BuildFrame();
    std::vector<TextureId> out;
    for (size_t i = 0; i < system.drawList().size(); ++i)
      out.push_back(system.drawList().sorted(i).texture);
    return out;
  }

  // Order matters: the system refers to the world and the renderer, so it is declared last and
  // destroyed first.
  World world;
  GameObject& cameraObject = world.CreateObject("Main Camera");
  SoftwareRenderer renderer{720, 1280};
  RenderSystem system{world, renderer, SortingLayers::LoadDefault()};
};

TEST_F(RenderSystemTest, ShippedLayersPutCratesAndGuideAboveDefault) {
  const auto& names = system.sortingLayers().names();
  ASSERT_GE(names.size(), 3u);
  EXPECT_LT(system.sortingLayers().Find("Default"), system.sortingLayers().Find("Crates"));
  EXPECT_LT(system.sortingLayers().Find("Crates"), system.sortingLayers().Find("Guide"));

  // The layer outweighs the order: -100 on "Guide" still draws above 1000 on "Default".
  AddSprite("guide", 1, "Guide", -100);
  AddSprite("tray", 2, "Crates", 0);
  AddSprite("picked", 3, "Default", 1000);
  AddSprite("board", 4, "Default", 1);
  UiQuads ui(0);
  system.AddSource(ui);
  EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{4, 3, 2, 1, 77}));
  system.RemoveSource(ui);
}

TEST_F(RenderSystemTest, UnknownLayerDrawsOnDefaultAndWarnsOnce) {
  ScopedLogCapture log;
  // Falls back to "Default" but keeps its order of 5, so it lands after the board at 1 and below
  // the tray.
  AddSprite("typo", 1, "Crate", 5);
  AddSprite("board", 2, "Default", 1);
  AddSprite("tray", 3, "Crates", 0);
  EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{2, 1, 3}));
  // A second frame with the same unknown name must not add another warning.
  DrawnTextures();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Crate\""));
}

TEST_F(RenderSystemTest, SkipsInactiveDisabledAndDestroyedSprites) {
  GameObject& parent = world.CreateObject("Parent");
  AddSprite("child", 1, "Default", 0, &parent);
  SpriteRenderer& disabled = AddSprite("disabled", 2, "Default", 0);
  SpriteRenderer& destroyed = AddSprite("destroyed", 3, "Default", 0);
  AddSprite("kept", 4, "Default", 0);
  // The child is active itself but is hidden along with its parent.
  parent.SetActive(false);
  disabled.SetEnabled(false);
  // The frame is built with no tick in between, so the destroyed sprite has to drop out at once.
  world.Destroy(destroyed.gameObject());
  EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{4}));
}

TEST_F(RenderSystemTest, CanvasesDrawAfterTheWorldInTheirOrder) {
  GameObject& top = world.CreateObject("PopupCanvas");
  // Created before the other canvas but given a higher order, so creation order alone would be the
  // wrong answer.
  top.AddComponent<Canvas>().SetSortingOrder(10);
  const Canvas& game = world.CreateObject("GameCanvas").AddComponent<Canvas>();
  EXPECT_EQ(game.Order(2, 3).space, DrawOrder::Space::Ui);
  UiQuads high(top.GetComponent<Canvas>()->sortingOrder()), low(game.sortingOrder());
  system.AddSource(high);
  system.AddSource(low);
  system.AddSource(low);  // added once only
  AddSprite("board", 5, "Guide", 9999);
  system.BuildFrame();
  // One sprite and one quad from each source; the repeated registration adds nothing.
  ASSERT_EQ(system.drawList().size(), 3u);
  EXPECT_EQ(system.drawList().sorted(0).texture, 5u);
  EXPECT_EQ(system.drawList().sorted(1).texture, 77u);
  system.RemoveSource(high);
  system.RemoveSource(low);
  EXPECT_EQ(DrawnTextures().size(), 1u);
  const OrthoProjection canvas = game.Projection();
  EXPECT_EQ(canvas.screenWidth, 720);
  EXPECT_FLOAT_EQ(canvas.pixelsPerUnit(), 1);
}

TEST_F(RenderSystemTest, SpriteQuadFollowsWorldTransformPivotAndCamera) {
  GameObject& parent = world.CreateObject("Board");
  parent.SetPosition({1, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  SpriteRenderer& sprite = AddSprite("tile", 1, "Default", 0, &parent);
  Sprite s = sprite.sprite();
  s.pivot = {0, 0};  // bottom-left corner at the object's position
  sprite.SetSprite(s);
  sprite.gameObject().SetLocalPosition({0, 1, 0});
  sprite.gameObject().SetLocalEulerAngles({0, 0, 90});
  cameraObject.SetPosition({0, 0, -10});

  // Size 1 x 0.5 units, times 2, turned a quarter to the left about its bottom-left corner,
  // which sits at world (1, 2): screen (460, 440).
  const DrawQuad q = sprite.BuildQuad(Camera::Main(world)->Projection());
  // The sprite covers 200 x 100 pixels before the turn. Turning left sends its right to screen up
  // and its up to screen left, so the top-left corner moves from 100 above the pivot to 100 left
  // of it, (360, 440). The bottom-right corner ends 200 above the pivot, (460, 240), and the pivot
  // itself stays as the last corner.
  const Vec2 expected[4] = {{360, 440}, {360, 240}, {460, 240}, {460, 440}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.corners[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(q.corners[i].y, expected[i].y, 1e-3) << i;
  }
  EXPECT_EQ(q.source, (PixelRect{0, 0, 100, 50}));
}

TEST_F(RenderSystemTest, FadeDrivesTheSpriteAlpha) {
  SpriteRenderer& sprite = AddSprite("tile", 1, "Default", 0);
  sprite.SetColor({0.5f, 0.5f, 0.5f, 1});  // a covered, greyed tile
  FadeTarget& fade = sprite;
  // Goes through the fade interface and replaces the alpha alone, so the grey of a covered tile
  // survives a fade.
  fade.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(fade.alpha(), 0.25f);
  EXPECT_EQ(sprite.color(), (Color{0.5f, 0.5f, 0.5f, 0.25f}));
}

TEST_F(RenderSystemTest, DrawsInTheRenderPhaseAndStopsWhenGone) {
  AddSprite("tile", kWhiteTexture, "Default", 0);
  EXPECT_EQ(world.Service<RenderSystem>(), &system);
  world.Tick(1.0 / 60);
  world.Tick(1.0 / 60);
  EXPECT_EQ(system.framesDrawn(), 2u);
  EXPECT_EQ(system.lastFrame().quads, 1u);
  EXPECT_EQ(system.lastFrame().drawCalls, 1u);
  // The sprite sits at the origin, which the camera shows at the centre of the 720 x 1280 target.
  EXPECT_EQ(renderer.target().At(360, 640), (Rgba8{255, 255, 255, 255}));
  {
    World other;
    SoftwareRenderer r(4, 4);
    // Made on the heap so that it can end before its world does. The tick that follows would call
    // into a dead object if the system had left its hook behind.
    auto* temporary = new RenderSystem(other, r);
    delete temporary;
    other.Tick(0.1);  // the hook went with it
    EXPECT_EQ(other.Service<RenderSystem>(), nullptr);
  }
}

TEST_F(RenderSystemTest, SteadyFramesDoNotAllocate) {
  for (int i = 0; i < 200; ++i) {
    // Textures, layers and orders vary from sprite to sprite, so gathering, sorting and batching
    // all have real work to do.
    SpriteRenderer& s =
        AddSprite("tile", static_cast<TextureId>(i % 3), i % 2 ? "Crates" : "Default", i);
    // Lays the sprites out ten to a row, half a unit apart; the integer division gives the row, so
    // y runs from -5 to 4.5.
    s.gameObject().SetPosition({(i % 10) * 0.5f - 2.5f, (i / 10) * 0.5f - 5, 0});
  }
  UiQuads ui(1);
  system.AddSource(ui);
  system.RenderFrame();  // warm-up: storage grows to its size
  // Starts counting after the warm-up, so the growth of storage in the first frame is left out.
  testing::AllocationCounter allocations;
  for (int i = 0; i < 3; ++i) system.RenderFrame();
  EXPECT_EQ(allocations.count(), 0u);
  // 200 sprites and one UI quad, which shows that the frames without allocations still drew
  // everything.
  EXPECT_EQ(system.lastFrame().quads, 201u);
  system.RemoveSource(ui);
}

}  // namespace
}  // namespace engine
