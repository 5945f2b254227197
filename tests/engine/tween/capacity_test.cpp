#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

class TweenCapacity : public TweenTest {
 protected:
  void SetUp() override { tweens_.SetCapacity(400, 250); }
};

TEST_F(TweenCapacity, GoingPastCapacityGrowsWithAWarningAndDropsNothing) {
  EXPECT_EQ(tweens_.tweenCapacity(), 400);
  EXPECT_EQ(tweens_.sequenceCapacity(), 250);
  ScopedLogCapture log;
  int completed = 0;
  for (int i = 0; i < 401; ++i)
    tweens_.Value(0, 1, 0.25f, nullptr).OnComplete([&] { ++completed; });
  for (int i = 0; i < 251; ++i) tweens_.NewSequence().AppendCallback([&] { ++completed; });
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "400 tweens"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "250 sequences"));
  EXPECT_GE(tweens_.tweenCapacity(), 401);
  EXPECT_EQ(tweens_.activeTweenCount(), 401);
  Step(2);
  EXPECT_EQ(completed, 401 + 251);
  EXPECT_EQ(tweens_.activeTweenCount(), 0);
  EXPECT_EQ(tweens_.activeSequenceCount(), 0);
}

TEST_F(TweenCapacity, SetCapacityNeverShrinks) {
  tweens_.SetCapacity(10, 10);
  EXPECT_EQ(tweens_.tweenCapacity(), 400);
  EXPECT_EQ(tweens_.sequenceCapacity(), 250);
}

// Sequences as long as the room asked for, each built on the node the last one left (the free
// list gives back the node freed last), the first on a node that was playing when the room was
// raised.
TEST_F(TweenCapacity, TimelinesAsLongAsTheirRoomBuildWithoutAllocating) {
  constexpr int kItems = 24;
  GameObject& tile = world_.CreateObject("Tile");
  const Sequence playing = tweens_.NewSequence().AppendInterval(0.5f);
  Step();
  ASSERT_TRUE(playing.IsActive());
  tweens_.SetCapacity(400, 250, kItems);
  Step(60);  // the playing sequence ends and is released
  ASSERT_FALSE(playing.IsActive());
  for (int round = 0; round < 3; ++round) {
    int completed = 0;
    {
      testing::AllocationCounter allocations;
      Sequence sequence = tweens_.NewSequence();
      for (int i = 0; i < kItems; ++i)
        sequence.Insert(0.01f * static_cast<float>(i), tweens_.Move(tile, {1, 0, 0}, 0.1f));
      sequence.OnComplete([&completed] { ++completed; });
      EXPECT_EQ(allocations.count(), 0u) << "round " << round;
    }
    Step(30);
    EXPECT_EQ(completed, 1);
  }
}

// Starts 200 tweens on `objects` tiles (a mix of kinds, some in sequences) lasting 10 s.
void StartBusyBoard(TweenSystem& tweens, std::vector<GameObject*>& tiles, float& fill, int& done) {
  for (size_t i = 0; i < tiles.size(); ++i) {
    GameObject& tile = *tiles[i];
    switch (i % 5) {
      case 0:
        tweens.Move(tile, {1, 2, 0}, 10).OnComplete([&done] { ++done; });
        break;
      case 1:
        tweens.Scale(tile, 2, 10).OnUpdate([&done] { done += 0; });
        break;
      case 2:
        tweens.Float([&fill] { return fill; }, [&fill](float v) { fill = v; }, 1, 10);
        break;
      case 3:
        tweens.ShakeScale(tile, 10, {0.5f, 0.5f, 0.5f});
        break;
      case 4:
        tweens.NewSequence()
            .Append(tweens.LocalRotate(tile, {0, 0, 90}, 5))
            .Append(tweens.Scale(tile, 1, 5))
            .InsertCallback(9, [&done] { ++done; })
            .OnComplete([&done] { ++done; });
        break;
    }
  }
}

TEST_F(TweenCapacity, SteadyFramesAndAWarmPoolAllocateNothing) {
  std::vector<GameObject*> tiles;
  {
    testing::AllocationCounter probe;
    for (int i = 0; i < 200; ++i) tiles.push_back(&world_.CreateObject("Tile"));
    ASSERT_GT(probe.count(), 0u);  // the counter does see this program's allocations
  }
  float fill = 0;
  int done = 0;
  StartBusyBoard(tweens_, tiles, fill, done);
  Step();  // warm-up

  size_t framesAllocated = 0;
  {
    testing::AllocationCounter frames;
    Step(40);
    framesAllocated = frames.count();
  }

  // Let everything end, then start the same board again from the warm pool.
  Step(60);
  ASSERT_EQ(tweens_.activeTweenCount(), 0);
  size_t restartAllocated = 0;
  {
    testing::AllocationCounter restart;
    StartBusyBoard(tweens_, tiles, fill, done);
    Step(100);
    restartAllocated = restart.count();
  }

  EXPECT_EQ(framesAllocated, 0u);
  EXPECT_EQ(restartAllocated, 0u);
  EXPECT_EQ(tweens_.tweenCapacity(), 400);
}

}  // namespace
}  // namespace engine
