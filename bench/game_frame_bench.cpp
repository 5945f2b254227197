// The game's own frame on its biggest board: the shipped level 38 (177 tiles) loaded through the
// game scene after a real boot, the in-game bar up, the settings popup open over the board, and
// a tile picked into the tray every fifth of a second, so tiles fly, the tray lays itself out
// again, sets of three clear and physics and tweens run.
//
// Each benchmark reports, per frame, as counters tools can read: `update_ms` (everything but
// drawing), `render_ms` (gathering, sorting and drawing the frame), `draw_calls`,
// `allocs_per_frame` (heap allocations on the frame's thread, of which `render_allocs_per_frame`
// in drawing; `allocs_per_pick_frame` over the frames that pick a tile, `frames_that_allocated`
// out of all), and `floor_ratio`: the render time over the time to copy one 720x1280 RGBA frame
// measured in the same run (the memory-bandwidth floor of compositing a full frame), which is
// also shown as `copy_ms`. BM_GameFrameSoftware draws with the software renderer the headless
// game uses, BM_GameFrameSdl with SDL's own software renderer on a plain surface (no display
// needed).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_host.h"
#include "app/start_view.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "game/play/auto_player.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/procession.h"
#include "game/play/raycast.h"
#include "game/ui/view_layers.h"
#include "platform/bootstrap/sdk_bootstrap.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_data_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevel = 38;
constexpr double kFrame = 1.0 / app::EngineHost::kFrameRate;
// A pick every twelfth frame: the scripted player's pace.
constexpr int kFramesPerPick = 12;
// The board is laid out again before it runs this low, so every measured frame has a full one.
constexpr size_t kFewestTiles = 60;
// Frames played untimed before the first measured one: half a minute of play, in which the
// caches, pools and lists that grow as a game goes on (glyphs, coin clones, effects, contacts)
// reach the sizes steady play keeps.
constexpr int kWarmUpFrames = 1800;
// Real seconds the boot and a new layout may take (the SDK's network calls run in real time).
constexpr double kReadySeconds = 60;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

constexpr size_t kFrameBytes =
    static_cast<size_t>(engine::kScreenWidth) * engine::kScreenHeight * 4;

// Copies of one 720x1280 RGBA frame between frames of a ring larger than the last-level cache,
// so each copy reads and writes memory as compositing a full frame does.
class FrameCopies {
 public:
  static constexpr int kFrames = 16;  // 59 MB each way

  FrameCopies()
      : from_(kFrames, std::vector<uint8_t>(kFrameBytes, 7)),
        to_(kFrames, std::vector<uint8_t>(kFrameBytes, 1)) {}
  void CopyNext() {
    next_ = (next_ + 1) % kFrames;
    std::memcpy(to_[next_].data(), from_[(next_ + kFrames / 2) % kFrames].data(), kFrameBytes);
    benchmark::DoNotOptimize(to_[next_].data());
    benchmark::ClobberMemory();
  }
  // The mean time of one copy over a few rounds of the ring, in the fastest round.
  double OneCopyMs() {
    double best = 1e9;
    for (int round = 0; round < 4; ++round) {
      const Clock::time_point start = Clock::now();
      for (int i = 0; i < kFrames; ++i) CopyNext();
      best = std::min(best, Milliseconds(Clock::now() - start) / kFrames);
    }
    return best;
  }

 private:
  std::vector<std::vector<uint8_t>> from_, to_;
  int next_ = 0;
};

// SDL's software renderer on a plain surface; null members when SDL cannot make one.
struct SdlSurfaceRenderer {
  SdlSurfaceRenderer()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, engine::kScreenWidth, engine::kScreenHeight, 32,
                                               SDL_PIXELFORMAT_RGBA32)),
        sdl(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {
    if (sdl) renderer = std::make_unique<engine::SdlRenderer>(sdl);
  }
  ~SdlSurfaceRenderer() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  std::unique_ptr<engine::SdlRenderer> renderer;
};

// The game's renderer: every texture is made on each target, and a frame is drawn only on the
// target chosen for it, so one booted game measures both renderers, and booting and laying out
// levels skip drawing. Both targets number textures alike (in order, reusing the last freed), so
// a texture has one id on all of them; `idsAgree` tells whether that held.
class TargetsRenderer final : public engine::Renderer {
 public:
  explicit TargetsRenderer(std::vector<engine::Renderer*> targets) : targets_(std::move(targets)) {}

  // The next frame is drawn on `target` (one of the targets), later ones on none.
  void DrawNextFrameOn(engine::Renderer& target) { next_ = &target; }
  bool idsAgree() const { return idsAgree_; }

  int width() const override { return engine::kScreenWidth; }
  int height() const override { return engine::kScreenHeight; }
  engine::TextureId CreateTexture(const engine::Image& pixels) override {
    const engine::TextureId id = targets_[0]->CreateTexture(pixels);
    for (size_t i = 1; i < targets_.size(); ++i)
      idsAgree_ = targets_[i]->CreateTexture(pixels) == id && idsAgree_;
    return id;
  }
  void UpdateTexture(engine::TextureId texture, const engine::Image& pixels) override {
    for (engine::Renderer* target : targets_) target->UpdateTexture(texture, pixels);
  }
  void DestroyTexture(engine::TextureId texture) override {
    for (engine::Renderer* target : targets_) target->DestroyTexture(texture);
  }
  engine::PixelRect TextureBounds(engine::TextureId texture) const override {
    return targets_[0]->TextureBounds(texture);
  }
  engine::FrameStats DrawFrame(const engine::DrawList& list, engine::Color clear) override {
    engine::Renderer* target = std::exchange(next_, nullptr);
    return target ? target->DrawFrame(list, clear) : engine::FrameStats{};
  }
  bool DrawsNextFrame() const override { return next_ != nullptr; }
  engine::Image ReadPixels() const override { return targets_[0]->ReadPixels(); }

 private:
  std::vector<engine::Renderer*> targets_;
  engine::Renderer* next_ = nullptr;
  bool idsAgree_ = true;
};

// Times the Render phase of each frame, and counts its heap allocations on the counter it is
// given: a Late Update hook added after every system's marks its start, a Render hook added after
// the render system's its end.
class RenderPhaseClock {
 public:
  explicit RenderPhaseClock(engine::World& world) : world_(world) {
    start_ = world.AddPhaseHook(engine::FramePhase::LateUpdate, [this] {
      allocationsBefore_ = counter_ ? counter_->count() : 0;
      began_ = Clock::now();
    });
    end_ = world.AddPhaseHook(engine::FramePhase::Render, [this] {
      last_ = Clock::now() - began_;
      lastAllocations_ = counter_ ? counter_->count() - allocationsBefore_ : 0;
    });
  }
  ~RenderPhaseClock() {
    world_.RemovePhaseHook(start_);
    world_.RemovePhaseHook(end_);
  }
  RenderPhaseClock(const RenderPhaseClock&) = delete;
  RenderPhaseClock& operator=(const RenderPhaseClock&) = delete;
  Clock::duration last() const { return last_; }
  size_t lastAllocations() const { return lastAllocations_; }
  // The counter the next frames' allocations are read from (none: not counted).
  void CountOn(const engine::testing::AllocationCounter* counter) { counter_ = counter; }

 private:
  engine::World& world_;
  engine::World::HookId start_, end_;
  Clock::time_point began_;
  Clock::duration last_{};
  const engine::testing::AllocationCounter* counter_ = nullptr;
  size_t allocationsBefore_ = 0;
  size_t lastAllocations_ = 0;
};

// The game booted once for the process (its SDK starts once per process) on level 38, with the
// settings popup open.
class GameFrame {
 public:
  static GameFrame& Shared() {
    // The data folder goes at exit; the game is kept to the end, as the SDK's own managers are.
    static engine::testing::TempDataFolder folder("matchvault-game-frame");
    static GameFrame* game = new GameFrame();
    return *game;
  }

  engine::SoftwareRenderer& software() { return software_; }
  engine::Renderer* sdl() { return sdl_.renderer.get(); }
  const engine::RenderSystem& render() { return host_.render(); }
  size_t tiles() const { return TilesOnBoard(); }
  // The board is laid out and takes picks, and textures have one id on both targets.
  bool ready() const {
    return BoardReady() && TilesOnBoard() >= kFewestTiles && targets_.idsAgree();
  }

  // One frame drawn on `target`, with a pick at the scripted player's pace; whether it picked a
  // tile. Its allocations are counted on `counter`.
  bool Step(engine::Renderer& target, const engine::testing::AllocationCounter& counter) {
    clock_.CountOn(&counter);
    const bool picked = ++frame_ % kFramesPerPick == 0 && PickTile();
    targets_.DrawNextFrameOn(target);
    frames_.Step(kFrame);
    clock_.CountOn(nullptr);
    return picked;
  }
  Clock::duration lastRender() const { return clock_.last(); }
  size_t lastRenderAllocations() const { return clock_.lastAllocations(); }

  // Lays the level out again once the board runs low or the tray fills up.
  void KeepBoardFull() {
    game::GameScene* scene = game::GameScene::Instance();
    if (!scene || (TilesOnBoard() >= kFewestTiles && TrayCount() < 5)) return;
    scene->LoadLevel(false);
    StepUntil([] { return BoardReady() && TilesOnBoard() >= kFewestTiles; });
    frames_.Run(1.0, kFrame);
  }

 private:
  GameFrame() {
    engine::SharedRandom().Seed(20240501);
    game::GameData::SetLevel(kLevel);
    sdk_ = app::StartGame(host_);
    StepUntil([] { return BoardReady(); });
    if (game::GameBase* views = game::GameBase::Instance())
      for (game::GGView* view : views->OpenViews())
        if (view->AddressName() == "VOQMainView") view->Close();
    if (game::NiceBase* popups = game::NiceBase::Instance())
      popups->OpenView("VOQSettingView", {}, {}, {});
    frames_.Run(1.0, kFrame);  // the views' animations
    WarmUp();
  }

  void WarmUp() {
    for (int i = 0; i < kWarmUpFrames; ++i) {
      KeepBoardFull();
      if (++frame_ % kFramesPerPick == 0) PickTile();
      targets_.DrawNextFrameOn(software_);
      frames_.Step(kFrame);
    }
  }

  static bool BoardReady() {
    const game::GameScene* scene = game::GameScene::Instance();
    return scene && scene->pieceSpawner && scene->procession && TilesOnBoard() > 0 &&
           game::Raycast::canClick;
  }
  static size_t TilesOnBoard() {
    const game::GameScene* scene = game::GameScene::Instance();
    if (!scene || !scene->pieceSpawner) return 0;
    const auto& tiles = scene->pieceSpawner->allPiece;
    return static_cast<size_t>(std::count_if(tiles.begin(), tiles.end(), [](const game::Piece* p) {
      return p->gameObject().activeInHierarchy() && p->gameObject().tag() == game::kTagPiece;
    }));
  }
  static size_t TrayCount() {
    const game::GameScene* scene = game::GameScene::Instance();
    return scene && scene->procession ? scene->procession->piecesInfoList.size() : 0;
  }

  // Steps undrawn frames until `done`, within kReadySeconds of real time.
  template <typename Done>
  void StepUntil(Done done) {
    const Clock::time_point until =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kReadySeconds));
    while (!done() && Clock::now() < until) frames_.Step(kFrame);
  }

  // Picks a free tile as a careful player would, straight into the tray (the popup lies over
  // the board, so a tap would not reach it); false when it picked none. Its own lists have room
  // for the whole board, so the bench adds no allocation of its own to the frame.
  bool PickTile() {
    game::GameScene* scene = game::GameScene::Instance();
    if (!scene || !scene->pieceSpawner || !scene->procession) return false;
    const auto& counts = scene->procession->records;
    if (std::any_of(counts.begin(), counts.end(), [](int c) { return c >= 3; })) return false;
    free_.reserve(scene->pieceSpawner->allPiece.size());
    freeTypes_.reserve(scene->pieceSpawner->allPiece.size());
    free_.clear();
    freeTypes_.clear();
    for (game::Piece* piece : scene->pieceSpawner->allPiece) {
      const engine::GameObject& tile = piece->gameObject();
      if (!tile.activeInHierarchy() || tile.tag() != game::kTagPiece || !piece->IsFree()) continue;
      free_.push_back(piece);
      freeTypes_.push_back(static_cast<int>(piece->ID));
    }
    if (free_.empty()) return false;
    const size_t pick =
        game::AutoPlayer::ChooseTile(freeTypes_, counts, scene->procession->piecesInfoList.size(),
                                     game::AutoPlayer::Style::Good);
    scene->procession->AddToList(*free_[pick]);
    return true;
  }

  engine::SoftwareRenderer software_{engine::kScreenWidth, engine::kScreenHeight};
  SdlSurfaceRenderer sdl_;
  TargetsRenderer targets_{sdl_.renderer
                               ? std::vector<engine::Renderer*>{&software_, sdl_.renderer.get()}
                               : std::vector<engine::Renderer*>{&software_}};
  app::EngineHost host_{targets_};
  std::shared_ptr<platform::SdkBootstrap> sdk_;
  engine::SteppedFrames frames_{host_.world()};
  RenderPhaseClock clock_{host_.world()};
  std::vector<game::Piece*> free_;
  std::vector<int> freeTypes_;
  long frame_ = 0;
};

void RunGameFrames(benchmark::State& state, GameFrame& game, engine::Renderer& target) {
  if (!game.ready()) {
    state.SkipWithError("the level did not load, or the renderers numbered textures apart");
    return;
  }
  const double copyMs = FrameCopies().OneCopyMs();
  double updateMs = 0, renderMs = 0;
  size_t allocations = 0, renderAllocations = 0, pickAllocations = 0;
  size_t picks = 0, framesThatAllocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.KeepBoardFull();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    {
      // The frame's own allocations: the SDK's workers and the simulated networks run beside it.
      engine::testing::AllocationCounter counter(engine::testing::AllocationCounter::Threads::This);
      const bool picked = game.Step(target, counter);
      const size_t made = counter.count();
      allocations += made;
      renderAllocations += game.lastRenderAllocations();
      framesThatAllocated += made > 0 ? 1 : 0;
      if (picked) {
        ++picks;
        pickAllocations += made;
      }
    }
    const double drawMs = Milliseconds(game.lastRender());
    renderMs += drawMs;
    updateMs += Milliseconds(Clock::now() - start) - drawMs;
  }
  const auto perFrame = [](double total) {
    return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
  };
  const double frames =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["update_ms"] = perFrame(updateMs);
  state.counters["render_ms"] = perFrame(renderMs);
  state.counters["draw_calls"] = static_cast<double>(game.render().lastFrame().drawCalls);
  state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
  state.counters["render_allocs_per_frame"] = perFrame(static_cast<double>(renderAllocations));
  state.counters["allocs_per_pick_frame"] =
      static_cast<double>(pickAllocations) / static_cast<double>(std::max<size_t>(picks, 1));
  state.counters["frames_that_allocated"] = static_cast<double>(framesThatAllocated);
  state.counters["copy_ms"] = copyMs;
  state.counters["floor_ratio"] = renderMs / frames / copyMs;
  state.counters["tiles"] = static_cast<double>(game.tiles());
}

void BM_GameFrameSoftware(benchmark::State& state) {
  GameFrame& game = GameFrame::Shared();
  RunGameFrames(state, game, game.software());
}
BENCHMARK(BM_GameFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameFrameSdl(benchmark::State& state) {
  GameFrame& game = GameFrame::Shared();
  if (!game.sdl()) {
    state.SkipWithError("SDL cannot make a software renderer on a surface");
    return;
  }
  RunGameFrames(state, game, *game.sdl());
}
BENCHMARK(BM_GameFrameSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor on its own.
void BM_FrameCopy(benchmark::State& state) {
  FrameCopies copies;
  for (auto _ : state) copies.CopyNext();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
