// Counts heap allocations while a warm pool hands out and takes back objects frame after frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/assets/asset_loader.h"
#include "engine/pool/object_pool.h"
#include "engine/time/frame_loop.h"
#include "tests/engine/assets/probe_component.h"

namespace {
bool g_counting = false;
size_t g_allocations = 0;
}  // namespace

void* operator new(size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}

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
  frames.Step(1.0 / 60);
  ASSERT_TRUE(pool.IsReady());

  auto level = [&] {
    pool.ReturnAll();
    for (int i = 0; i < 30; ++i)
      ASSERT_NE(pool.Get("Piece_1", {static_cast<float>(i), 0, 0}, {0, 0, 10}), nullptr);
    frames.Step(1.0 / 60);
  };
  level();
  level();

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 5; ++i) level();
  g_counting = false;
  EXPECT_EQ(g_allocations, 0u);
}

}  // namespace
}  // namespace engine
