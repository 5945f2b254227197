#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "routine_fixture.h"

// Every heap allocation of this test program passes through here, so a test can count them.
namespace {
std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace engine {
namespace {

Routine Blinks(int& toggles) {
  for (;;) {
    co_await WaitForSeconds(0.25);
    ++toggles;
    co_await WaitForSecondsRealtime(0.15);
    ++toggles;
  }
}

Routine Polls(const int& toggles, int& seen) {
  for (;;) {
    const int before = toggles;
    co_await WaitUntil([&toggles, before] { return toggles != before; });
    ++seen;
    co_await WaitWhile([&toggles, before] { return toggles == before; });
    co_await NextFrame{};
  }
}

Routine Nested(int& toggles) {
  co_await Blinks(toggles);
}

TEST_F(RoutineTest, SteadyFramesDoNotAllocate) {
  int toggles = 0;
  int seen = 0;
  for (int i = 0; i < 20; ++i) {
    GameObject& object = world_.CreateObject("Card");
    Owner& owner = object.AddComponent<Owner>();
    runner_.StartRoutine(owner, Blinks(toggles));
    runner_.StartRoutine(object, Polls(toggles, seen));
    runner_.StartRoutine(owner, Nested(toggles));
  }
  Step(10);  // warm-up

  // The count does see allocations: starting a routine allocates its frame.
  const long beforeStart = g_allocations.load();
  runner_.StartRoutine(world_.CreateObject("Extra"), Blinks(toggles));
  ASSERT_GT(g_allocations.load() - beforeStart, 0);
  Step(10);

  const long before = g_allocations.load();
  Step(200);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(toggles, 0);
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace engine
