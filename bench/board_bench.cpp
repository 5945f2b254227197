// Frame cost of the board: a steady frame with a full board and no input, and a frame that
// takes a tap on a free tile (the pick, the tray layout and the cover updates of the tiles
// around it). Tiles lie in layers of unit-sized tiles, every other layer offset by half a tile,
// so each tile covers up to four below it. The cost of a tap should grow with the tiles around
// the picked one, not with the board: 1,000 tiles tap no slower than 3 times 100.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/input/input_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween_system.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_scene.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/pool_manager.h"
#include "game/play/procession.h"
#include "game/play/raycast.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr int kLayers = 4;
constexpr double kFrame = 1.0 / 60;

game::LevelLayout SyntheticBoard(int count) {
  game::LevelLayout layout;
  const int perLayer = (count + kLayers - 1) / kLayers;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perLayer))));
  for (int i = 0; i < count; ++i) {
    const int layer = i / perLayer, slot = i % perLayer;
    const float shift = static_cast<float>(layer % 2) * 0.5f;
    layout.pieces.push_back(
        {{static_cast<float>(slot % columns) * 1.05f + shift,
          static_cast<float>(slot / columns) * 1.05f + shift, static_cast<float>(kLayers - layer)},
         1 + i % 29,
         {}});
  }
  return layout;
}

// A game scene made in code on a board of `count` tiles, popped in and ready for taps.
struct Board {
  explicit Board(int count) {
    engine::GameObject& root = world.CreateObject("GameScene");
    scene = &root.AddComponent<game::GameScene>();
    engine::GameObject& cameraObject = world.CreateObject("MainCamera", &root);
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(40);
    engine::GameObject& pools = world.CreateObject("PoolManager", &root);
    pools.AddComponent<game::PoolManager>();
    auto& pieces = world.CreateObject("PiecesPool", &pools).AddComponent<engine::ObjectPool>();
    for (int type = 1; type <= 29; ++type)
      pieces.AddItem(std::string(game::PieceTypeName(type)), [this, type](engine::GameObject& p) {
        engine::GameObject& tile = world.CreateObject("Tile", &p);
        tile.AddComponent<engine::SpriteRenderer>();
        tile.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
        tile.AddComponent<game::Piece>().ID = static_cast<game::PieceType>(type);
        return &tile;
      });
    auto& fx = world.CreateObject("FxPool", &pools).AddComponent<engine::ObjectPool>();
    fx.AddItem(
        "CollectChessFx",
        [this](engine::GameObject& p) { return &world.CreateObject("CollectChessFx", &p); }, 8);
    world.CreateObject("PieceSpawner", &root).AddComponent<game::PieceSpawner>();
    engine::GameObject& tray = world.CreateObject("Procession", &root);
    tray.AddComponent<game::Procession>();
    engine::GameObject& crates = world.CreateObject("Crates", &tray);
    crates.SetPosition({0, -30, 0});
    for (int i = 0; i < 8; ++i)
      world.CreateObject("Slot", &crates).SetLocalPosition({static_cast<float>(i), 0, 0});
    world.CreateObject("Raycast", &root).AddComponent<game::Raycast>();

    game::GameCommonConfig common;
    common.levels = {game::LevelEntry{1, false, game::EncodeLevelLayout(SyntheticBoard(count))}};
    common.BuildLevelLists();
    game::GameConfigSections::Set(common, std::nullopt, std::nullopt);
    game::Raycast::canClick = true;
    scene->Init();
    frames.Run(2.0, kFrame);
    camera->gameObject().SetPosition({0, 0, -10});
  }
  ~Board() {
    world.ReplaceActiveScene("Empty");
    game::GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
  }

  // The nearest free tile still on the board (drawn last), so it covers tiles below it.
  game::Piece* FreeTile() const {
    const auto& all = scene->pieceSpawner->allPiece;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if ((*it)->gameObject().tag() == game::kTagPiece && (*it)->IsFree()) return *it;
    return nullptr;
  }

  engine::World world;
  engine::Physics2D physics{world};
  engine::TweenSystem tweens{world};
  engine::InputSystem input{world};
  engine::SteppedFrames frames{world};
  engine::Camera* camera = nullptr;
  game::GameScene* scene = nullptr;
};

void SteadyFrame(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  board.frames.Step(kFrame, 10);
  engine::testing::AllocationCounter allocations;
  for (auto _ : state) board.frames.Step(kFrame);
  state.counters["allocations"] = static_cast<double>(allocations.count());
  state.counters["tiles"] = static_cast<double>(state.range(0));
}

// One frame holding a tap on a free tile and the next physics step (its cover updates); the
// tile is then taken back outside the timing so every round picks from a full board.
void TapFrame(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    game::Piece* tile = board.FreeTile();
    const engine::Vec3 screen = board.camera->WorldToScreenPoint(tile->gameObject().position());
    board.input.InjectPress(screen.x, screen.y);
    state.ResumeTiming();
    board.frames.Step(kFrame, 2);
    state.PauseTiming();
    board.input.InjectRelease();
    board.frames.Step(kFrame, 30);
    board.scene->Back();
    board.frames.Step(kFrame, 30);
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(SteadyFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TapFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
