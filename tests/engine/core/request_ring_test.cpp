#include "engine/core/request_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

TEST(RequestRingTest, KeepsTheMostRecentEntriesOldestFirst) {
  struct Case {
    size_t capacity;
    int added;
    std::vector<int> kept;
  };
  // A ring made with no capacity keeps one entry.
  const Case cases[] = {{3, 0, {}},        {3, 2, {1, 2}}, {3, 3, {1, 2, 3}},
                        {3, 7, {5, 6, 7}}, {1, 4, {4}},    {0, 2, {2}}};
  for (const Case& c : cases) {
    RequestRing<int> ring(c.capacity);
    for (int i = 1; i <= c.added; ++i) ring.Add() = i;
    EXPECT_EQ(ring.Entries(), c.kept) << "capacity " << c.capacity << ", added " << c.added;
  }
}

TEST(RequestRingTest, ClearedRingStartsOverInTheSameSlots) {
  RequestRing<int> ring(3);
  for (int i = 1; i <= 5; ++i) ring.Add() = i;
  ring.Clear();
  EXPECT_TRUE(ring.Entries().empty());
  ring.Add() = 9;
  EXPECT_EQ(ring.Entries(), std::vector<int>{9});
}

TEST(RequestRingTest, RecordingIntoPreparedSlotsDoesNotAllocate) {
  RequestRing<std::string> ring(4, [](std::string& slot) { slot.reserve(64); });
  testing::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) ring.Add().assign("a name longer than the small-string buffer");
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(ring.Entries().back(), "a name longer than the small-string buffer");
}

}  // namespace
}  // namespace engine
