// A steady-state frame of a busy board: 500 objects, 200 running tweens, 500 trigger colliders
// (a few moving into and out of each other every frame) and 20 routines waiting in turn on time,
// frames and conditions. Reports the frame time and the heap allocations per frame, which must
// stay at zero once the systems are warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/routine/routine_runner.h"
#include "engine/routine/waits.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr int kObjects = 500;
constexpr int kTweens = 200;
constexpr int kRoutines = 20;
constexpr double kFrame = 1.0 / 60.0;

// Counts overlap events, so the optimiser cannot drop the work.
class Tile final : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++touches; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++touches; }
  int touches = 0;
};

engine::Routine Ticker(int index, int& counter) {
  for (;;) {
    switch (index % 3) {
      case 0:
        co_await engine::WaitForSeconds(0.05f);
        break;
      case 1:
        co_await engine::NextFrame();
        break;
      default:
        co_await engine::WaitUntil([&counter] { return counter % 2 == 0; });
        break;
    }
    ++counter;
  }
}

struct BusyBoard {
  engine::World world;
  engine::RoutineRunner routines{world};
  engine::TweenSystem tweens{world};
  engine::Physics2D physics{world};
  int counter = 0;

  BusyBoard() {
    tweens.SetCapacity(400, 250);
    std::vector<engine::GameObject*> tiles;
    tiles.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      auto& tile = world.CreateObject("Tile");
      // Twenty columns in layers: neighbours overlap a little, as stacked tiles do.
      tile.SetLocalPosition({static_cast<float>(i % 20) * 0.9f,
                             static_cast<float>((i / 20) % 5) * 0.9f, static_cast<float>(i / 100)});
      tile.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1}).SetIsTrigger(true);
      tile.AddComponent<Tile>();
      tiles.push_back(&tile);
    }
    // Tweens that go back and forth for ever, so the frame stays busy and overlaps change.
    for (int i = 0; i < kTweens; ++i) {
      engine::GameObject& tile = *tiles[static_cast<size_t>(i) * 2];
      auto to = tile.localPosition();
      to.x += 0.5f;
      tweens.LocalMove(tile, to, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < kRoutines; ++i)
      routines.StartRoutine(*tiles[static_cast<size_t>(i)], Ticker(i, counter));
  }
};

void BM_SteadyStateFrame(benchmark::State& state) {
  BusyBoard board;
  for (int i = 0; i < 120; ++i) board.world.Tick(kFrame);  // warm every pool and buffer

  size_t allocations = 0;
  for (auto _ : state) {
    engine::testing::AllocationCounter counter;
    board.world.Tick(kFrame);
    allocations += counter.count();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("a steady-state frame allocated on the heap");
}
BENCHMARK(BM_SteadyStateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
