/*
 * Keeps 60 routines going, 20 each of timed waits, polled conditions and a nested chain, and
 * checks that 200 steady frames allocate nothing. Warm-up frames run first, so that one-time
 * growth falls outside the counted span.
 */
#include <gtest/gtest.h>

#include "routine_fixture.h"
#include "tests/support/allocation_counter.h"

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
    // Both conditions copy this value. Once toggles has moved on, the second condition is already
    // false, so that wait lasts just one frame.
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
  {
    testing::AllocationCounter start;
    runner_.StartRoutine(world_.CreateObject("Extra"), Blinks(toggles));
    ASSERT_GT(start.count(), 0u);
  }
  // Lets the added routine settle before counting starts.
  Step(10);

  testing::AllocationCounter frames;
  Step(200);
  EXPECT_EQ(frames.count(), 0u);
  EXPECT_GT(toggles, 0);
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace engine
