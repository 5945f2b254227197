// A 720x1280 frame of the board: 300 tile sprites (one atlas, two sorting layers, turned and
// scaled like tiles in play) and 60 UI quads on two canvases, drawn by the software renderer.
// The board camera moves a little each frame, so every tile is drawn again (the renderer draws
// only what changed since the last frame). Reports the draw calls and quads of a frame and the
// heap allocations made per steady frame.
#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace engine;

// 60 UI quads: a bar, buttons and icons from one UI atlas, plus solid panels.
class UiLayer : public DrawSource {
 public:
  UiLayer(const Canvas& bar, const Canvas& popup, TextureId atlas)
      : bar_(bar), popup_(popup), atlas_(atlas) {}
  void SubmitDraws(DrawList& list, const RenderSystem&) override {
    for (int i = 0; i < 60; ++i) {
      const bool onPopup = i >= 40;
      const float x = static_cast<float>((i % 8) * 88 + 8),
                  y = static_cast<float>((i / 8) * 96 + 40);
      DrawQuad q;
      q.corners[0] = {x, y};
      q.corners[1] = {x + 80, y};
      q.corners[2] = {x + 80, y + 80};
      q.corners[3] = {x, y + 80};
      q.texture = i % 10 == 0 ? kWhiteTexture : atlas_;
      q.source = {(i % 4) * 64, 0, 64, 64};
      q.tint = {1, 1, 1, i % 10 == 0 ? 0.6f : 1.0f};
      list.Add(q, (onPopup ? popup_ : bar_).Order(0, i));
    }
  }

 private:
  const Canvas& bar_;
  const Canvas& popup_;
  TextureId atlas_;
};

struct BoardFrame {
  BoardFrame() {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    camera = &cameraObject;
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().SetOrthographicSize(6.4f);
    Image tiles(29 * 64, 80, {230, 220, 180, 255});
    const TextureId tileAtlas = renderer.CreateTexture(tiles);
    for (int i = 0; i < 300; ++i) {
      GameObject& tile = world.CreateObject("Piece");
      tile.SetPosition({(i % 7) * 0.9f - 2.7f + (i / 49) * 0.2f, (i / 7 % 7) * 1.1f - 3.3f, 0});
      tile.SetLocalEulerAngles({0, 0, i % 5 == 0 ? -90.0f : 0.0f});
      auto& sprite = tile.AddComponent<SpriteRenderer>();
      sprite.SetSprite({tileAtlas, {(i % 29) * 64, 0, 64, 80}, {0.5f, 0.5f}, 80});
      sprite.SetColor(i % 3 == 0 ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1});
      sprite.SetSortingLayerName(i >= 290 ? "Crates" : "Default");
      sprite.SetSortingOrder(i + 1);
    }
    auto& bar = world.CreateObject("GameCanvas").AddComponent<Canvas>();
    auto& popup = world.CreateObject("PopupCanvas").AddComponent<Canvas>();
    popup.SetSortingOrder(10);
    ui = std::make_unique<UiLayer>(bar, popup,
                                   renderer.CreateTexture(Image(256, 64, {90, 160, 240, 255})));
    system.AddSource(*ui);
  }
  ~BoardFrame() { system.RemoveSource(*ui); }

  // The board camera nudged by a tenth of a pixel each frame, back and forth.
  void MoveCamera() {
    nudged = !nudged;
    camera->SetPosition({nudged ? 0.001f : 0.0f, 0, 0});
  }

  World world;
  GameObject* camera = nullptr;
  bool nudged = false;
  SoftwareRenderer renderer{kScreenWidth, kScreenHeight};
  RenderSystem system{world, renderer, SortingLayers({"Default", "Crates", "Guide"})};
  std::unique_ptr<UiLayer> ui;
};

void ReportFrame(benchmark::State& state, const RenderSystem& system, size_t allocations) {
  state.counters["draw_calls"] = static_cast<double>(system.lastFrame().drawCalls);
  state.counters["quads"] = static_cast<double>(system.lastFrame().quads);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SoftwareFrame(benchmark::State& state) {
  BoardFrame frame;
  for (int i = 0; i < 3; ++i) {  // warm-up: a first frame, then moved ones
    frame.MoveCamera();
    frame.system.RenderFrame();
  }
  engine::testing::AllocationCounter allocations;
  for (auto _ : state) {
    frame.MoveCamera();
    frame.system.RenderFrame();
    benchmark::DoNotOptimize(frame.renderer.target().pixels.data());
  }
  ReportFrame(state, frame.system, allocations.count());
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

// Gathering and sorting the frame without drawing: the part both renderers share.
void BM_BuildFrame(benchmark::State& state) {
  BoardFrame frame;
  frame.system.RenderFrame();
  engine::testing::AllocationCounter allocations;
  for (auto _ : state) {
    frame.system.BuildFrame();
    benchmark::DoNotOptimize(frame.system.drawList().size());
  }
  ReportFrame(state, frame.system, allocations.count());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
