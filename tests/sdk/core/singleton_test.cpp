/*
 * Covers two singleton bases and the timers that one of them offers. The timer tests step a world
 * by fixed amounts and record when callbacks run, so due times can be checked to the frame.
 * Instances outlive a test, which is why the tests that create one dispose of it or clear it at
 * the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "sdk/core/game_singleton.h"
#include "sdk/core/singletion.h"
#include "tests/support/allocation_counter.h"

namespace VOQ {
namespace {

struct Counter : Singletion<Counter> {
  int value = 0;
};

TEST(SingletionTest, SameInstanceUntilDisposedThenAFreshOne) {
  auto first = Counter::getInstance();
  first->value = 7;
  EXPECT_EQ(Counter::getInstance(), first);

  Counter::Dispose();
  auto second = Counter::getInstance();
  // `first` still owns the old object, so its address cannot be reused and the comparison is
  // reliable.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->value, 0);
  EXPECT_EQ(first->value, 7);  // a holder keeps its old instance
  Counter::Dispose();
}

TEST(SingletionTest, WaitRunsOnALaterFrameAfterTheDelay) {
  engine::World world;
  engine::SteppedFrames frames(world);
  std::vector<int> ran;

  Counter::Wait(0.0f, [&] { ran.push_back(0); });
  EXPECT_TRUE(ran.empty()) << "a zero wait must not run inside Wait";
  frames.Step(0.01);
  EXPECT_EQ(ran, std::vector<int>{0});

  // 0.0509 s truncates to 50 ms.
  Counter::Wait(0.0509f, [&] { ran.push_back(50); });
  // Posted second but due first, so due time decides the order. The zero wait nested inside it
  // runs one frame later, not in the same pass.
  Counter::Wait(0.02f, [&] {
    ran.push_back(20);
    Counter::Wait(0.0f, [&] { ran.push_back(21); });
  });
  frames.Step(0.01);  // 10 ms: nothing due
  EXPECT_EQ(ran.size(), 1u);
  frames.Step(0.01);  // 20 ms
  EXPECT_EQ(ran, (std::vector<int>{0, 20}));
  frames.Step(0.01);
  EXPECT_EQ(ran, (std::vector<int>{0, 20, 21}));
  // 30 ms have passed, and two more frames make 50. A delay rounded up to 51 ms would still be
  // waiting here.
  frames.Step(0.01, 2);  // 50 ms
  EXPECT_EQ(ran, (std::vector<int>{0, 20, 21, 50}));
}

TEST(SingletionTest, WaitUsesRealTimeAndStopsWhenQuitting) {
  engine::World world;
  engine::SteppedFrames frames(world);
  world.SetTimeScale(0);
  int ran = 0;
  Counter::Wait(0.05f, [&] { ++ran; });
  frames.Step(0.06);
  EXPECT_EQ(ran, 1) << "a paused game still counts real time";

  Counter::Wait(0.0f, [&] { ++ran; });
  world.NotifyQuit();
  frames.Step(0.06);
  EXPECT_EQ(ran, 1);
}

TEST(SingletionTest, RepeatRunsEveryPeriodUntilItAnswersFalseAndAllocatesNoMore) {
  engine::World world;
  engine::SteppedFrames frames(world);
  std::vector<double> times;
  // Keeps push_back from allocating during the frames that are measured below.
  times.reserve(8);
  Counter::Repeat(0.1f, [&] {
    times.push_back(world.time().unscaledTime);
    return times.size() < 5;
  });
  frames.Step(0.01, 5);
  EXPECT_TRUE(times.empty()) << "the first call comes a period from now";
  frames.Step(0.01, 20);  // two runs: every buffer has its size
  ASSERT_EQ(times.size(), 2u);
  size_t allocations = 0;
  {
    engine::testing::AllocationCounter counter;
    frames.Step(0.01, 20);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u) << "the kept call is reused";
  // At 0.45 s four runs are done. Thirty more frames reach 0.75 s, enough for seven runs if the
  // fifth answer did not stop it.
  frames.Step(0.01, 30);
  ASSERT_EQ(times.size(), 5u) << "it stopped once it answered false";
  // Runs happen only on frames, so a gap may be off by one 0.01 s step.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1, 0.011);
}

class Manager : public GameSingleton<Manager> {
 public:
  int inits = 0;
  bool sawItselfDuringInit = false;

 private:
  friend class GameSingleton<Manager>;
  Manager() = default;
  void OnSingletonInit() override {
    ++inits;
    // Calls Instance() while it is still creating: the new object must already be stored, or this
    // would block or create another.
    sawItselfDuringInit = Instance().get() == this;
  }
};

TEST(GameSingletonTest, CreatesOnceWithInitHookAndClearStartsOver) {
  auto manager = Manager::Instance();
  EXPECT_EQ(manager->inits, 1);
  EXPECT_TRUE(manager->sawItselfDuringInit);
  EXPECT_EQ(Manager::Instance(), manager);
  EXPECT_EQ(manager->inits, 1);

  Manager::Instance()->clear();
  auto fresh = Manager::Instance();
  EXPECT_NE(fresh, manager);
  EXPECT_EQ(fresh->inits, 1);
  fresh->clear();
}

}  // namespace
}  // namespace VOQ
