// Frame cost of the tween system with a busy board: 200 tweens and 40 sequences running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"

namespace {

void BM_TweenFrameWith200Tweens(benchmark::State& state) {
  engine::World world;
  engine::TweenSystem tweens(world);
  tweens.SetCapacity(400, 250);
  std::vector<engine::GameObject*> tiles;
  for (int i = 0; i < 200; ++i) tiles.push_back(&world.CreateObject("Tile"));
  for (size_t i = 0; i < tiles.size(); ++i) {
    engine::GameObject& tile = *tiles[i];
    // Of every five tiles three move, one shakes and one runs a two-step sequence: 120 moves, 40
    // shakes and 40 sequences over the 200 tiles.
    if (i % 5 == 4) {
      tweens.NewSequence()
          .Append(tweens.Scale(tile, 2, 1e6f))
          .Append(tweens.LocalRotate(tile, {0, 0, 90}, 1e6f));
    } else if (i % 5 == 3) {
      tweens.ShakeScale(tile, 1e6f, {0.5f, 0.5f, 0.5f}, 1);
    } else {
      tweens.Move(tile, {1, 2, 0}, 1e6f);
    }
  }
  // At a sixtieth of a second per tick, a duration of 1e6 takes about 60 million ticks, so the
  // load stays steady.
  for (auto _ : state) world.Tick(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TweenFrameWith200Tweens);

}  // namespace
