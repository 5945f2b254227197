// Handing out and taking back pooled objects, as a level load does with its tiles.
#include <benchmark/benchmark.h>

#include "engine/pool/object_pool.h"
#include "engine/scene/world.h"

namespace {

void BM_PoolLevelCycle(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  engine::World world;
  auto& pool = world.CreateObject("PiecesPool").AddComponent<engine::ObjectPool>();
  pool.AddItem(
      "Piece_1",
      [&world](engine::GameObject& root) { return &world.CreateObject("Piece_1", &root); }, tiles);
  for (auto _ : state) {
    for (int i = 0; i < tiles; ++i)
      benchmark::DoNotOptimize(pool.Get("Piece_1", {static_cast<float>(i), 0, 0}));
    pool.ReturnAll();
  }
  state.SetItemsProcessed(state.iterations() * tiles);
}
BENCHMARK(BM_PoolLevelCycle)->Arg(30)->Arg(150);

}  // namespace
