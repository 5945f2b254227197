// Frame time of the 2D physics overlap step on a board of trigger tiles laid out in layers, as
// the puzzle board lays them: each layer a grid of unit tiles, every other layer offset by half a
// tile so each tile covers four below it. A few tiles slide every frame, so enters and exits
// are found and sent. "per_collider" is the step's time divided by the number of colliders: with
// a linear step it stays about the same from 250 to 4000 colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/world.h"

namespace {

constexpr int kLayers = 4;
constexpr int kMovingPerFrame = 8;

class EventCounter : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++events; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++events; }
  int events = 0;
};

void OverlapStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::Physics2D physics(world);
  const int perLayer = (count + kLayers - 1) / kLayers;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perLayer))));
  std::vector<engine::GameObject*> tiles;
  for (int i = 0; i < count; ++i) {
    const int layer = i / perLayer, slot = i % perLayer;
    const float shift = (layer % 2) * 0.5f;
    engine::GameObject& tile = world.CreateObject("Tile");
    tile.SetPosition({slot % columns + shift, slot / columns + shift, float(kLayers - layer)});
    tile.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.95f, 0.95f}).SetIsTrigger(true);
    tile.AddComponent<EventCounter>();
    tiles.push_back(&tile);
  }
  physics.Step();  // warm-up: every buffer reaches its size

  int frame = 0;
  EventCounter& watched = *tiles[0]->GetComponent<EventCounter>();
  for (auto _ : state) {
    const float dx = (frame++ % 2 == 0) ? 0.75f : -0.75f;
    for (int k = 0; k < kMovingPerFrame; ++k) {
      engine::GameObject& t = *tiles[(k * 7919) % count];
      engine::Vec3 p = t.position();
      t.SetPosition({p.x + dx, p.y, p.z});
    }
    physics.Step();
  }
  benchmark::DoNotOptimize(watched.events);
  state.counters["colliders"] = count;
  state.counters["per_collider"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(OverlapStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
