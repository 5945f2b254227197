// Counts heap allocations while a warm pool hands out and takes back objects frame after frame.
#include <gtest/gtest.h>

#include "engine/assets/asset_loader.h"
#include "engine/pool/object_pool.h"
#include "engine/time/frame_loop.h"
#include "tests/engine/assets/probe_component.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

TEST(ObjectPoolAllocation, WarmPoolFramesDoNotAllocate) {
  ComponentRegistry registry;
  testing::Probe::Register(registry);
  World world;
  AssetLoader loader(
      world, registry,
      ContentRoots{{}, std::filesystem::path(MATCHVAULT_TEST_DATA) / "assets" / "content"});
  ObjectPool& pool = world.CreateObject("PiecesPool").AddComponent<ObjectPool>();
  ASSERT_TRUE(pool.AddItem("Piece_1", std::string("Tile"), 40));
  SteppedFrames frames(world);
  // The prefab arrives and the 40 objects are preloaded in this step, before anything is counted.
  frames.Step(1.0 / 60);
  ASSERT_TRUE(pool.IsReady());

  // Takes back the previous level's objects before taking 30 again, so the 40 preloaded ones
  // suffice and Get need not make more.
  auto level = [&] {
    pool.ReturnAll();
    for (int i = 0; i < 30; ++i)
      ASSERT_NE(pool.Get("Piece_1", {static_cast<float>(i), 0, 0}, {0, 0, 10}), nullptr);
    frames.Step(1.0 / 60);
  };
  level();
  // The first level had nothing to return. This one is the first to give back 30 objects, so both
  // paths have run before counting starts.
  level();

  testing::AllocationCounter allocations;
  for (int i = 0; i < 5; ++i) level();
  EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
}  // namespace engine
