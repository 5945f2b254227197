/*
 * Drives timers with frames of chosen length and checks when they fire, finish, pause and
 * unregister. Started timers are ticked by one shared manager that walks them in order each frame,
 * so the tests also cover callbacks that throw or destroy timers during that walk. Interval,
 * repeat count, callback and the choice of scaled time are given at construction, and a repeat
 * count of -1 never runs out.
 */
#include "game/ui/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "game/ui/timer_manager.h"
#include "tests/support/allocation_counter.h"

namespace game {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::SteppedFrames frames{world};
};

TEST_F(TimerTest, ScaledTimersStopWithTheGameWhileRealTimeOnesGoOn) {
  int scaled = 0, real = 0;
  Timer scaledTimer(
      1, -1, [&] { ++scaled; }, true);
  Timer realTimer(
      1, -1, [&] { ++real; }, false);
  scaledTimer.StartTimer();
  realTimer.StartTimer();
  // Twelve steps of 0.25 s make 3 s, hence three calls each. The same steps at time scale 0 add
  // three more to the real-time timer only.
  frames.Step(0.25, 12);
  EXPECT_EQ(scaled, 3);
  EXPECT_EQ(real, 3);

  world.SetTimeScale(0);
  frames.Step(0.25, 12);
  EXPECT_EQ(scaled, 3);
  EXPECT_EQ(real, 6);
}

TEST_F(TimerTest, ARepeatCountCallsThatManyTimesThenFinishesWithoutCalling) {
  struct Case {
    float interval;
    int repeatCount;
    double step;
    int steps;
    int calls;
    bool finished;
  };
  const Case cases[] = {
      {2, 1, 0.5, 4, 1, false},  // once after 2 s
      {2, 1, 0.5, 8, 1, true},   // at 4 s the timer finishes without calling
      {1, 0, 0.5, 2, 0, true},   // none at all: the first expiry finishes it
      {1, 3, 1.0, 10, 3, true},
  };
  // In the last case calls come at 1, 2 and 3 s, the expiry at 4 s finishes the timer, and the six
  // steps left change nothing. Each timer is destroyed at the end of its round, so the manager's
  // count is 1 every time.
  for (const Case& c : cases) {
    int calls = 0;
    Timer timer(
        c.interval, c.repeatCount, [&] { ++calls; }, false);
    timer.StartTimer();
    frames.Step(c.step, c.steps);
    EXPECT_EQ(calls, c.calls) << c.interval << "s x" << c.repeatCount << " after " << c.steps;
    EXPECT_EQ(timer.isFinished(), c.finished);
    EXPECT_EQ(timer.isRunning(), !c.finished);
    EXPECT_EQ(TimerManager::Instance()->TimerCount(), 1u) << "a finished timer stays registered";
  }
}

TEST_F(TimerTest, ALongFrameFiresOnceAndLeavesTheRestForTheNextFrames) {
  int calls = 0;
  Timer timer(
      1, -1, [&] { ++calls; }, true);
  timer.StartTimer();
  // One frame fires a timer at most once and takes off one interval: 2.5 - 1 = 1.5. The frame of
  // length zero still ticks, finds 1.5 due and leaves 0.5.
  frames.Step(2.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(timer.elapsed(), 1.5f);
  frames.Step(0);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(timer.elapsed(), 0.5f);
}

TEST_F(TimerTest, StartPauseAndStop) {
  int calls = 0;
  Timer timer(
      1, -1, [&] { ++calls; }, true);
  frames.Step(2);
  EXPECT_EQ(calls, 0) << "idle until started";

  timer.StartTimer();
  frames.Step(0.75);
  timer.StartTimer();  // running: not reset
  frames.Step(0.5);
  // 0.75 + 0.5 = 1.25 s fires once; had the second start reset the timer, it would stand at 0.5
  // with no call.
  EXPECT_EQ(calls, 1);

  timer.PauseTimer();
  frames.Step(5);
  EXPECT_EQ(calls, 1);
  timer.StartTimer();  // from zero
  EXPECT_EQ(timer.fireCount(), 0);
  // The 0.25 s left from before the pause is dropped. If it were kept, this step would reach 1 s
  // and fire early.
  frames.Step(0.75);
  EXPECT_EQ(calls, 1);
  frames.Step(0.25);
  EXPECT_EQ(calls, 2);

  timer.StopTimer();
  // Stopping unregisters the timer, whereas one that runs out of repeats stays registered.
  EXPECT_EQ(TimerManager::Instance()->TimerCount(), 0u);
  frames.Step(5);
  EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, AThrowingCallbackEndsTheFramesWalkAndKeepsItsTime) {
  std::vector<int> order;
  Timer thrower(
      1, -1,
      [&] {
        order.push_back(1);
        throw std::runtime_error("boom");
      },
      true);
  Timer after(
      1, -1, [&] { order.push_back(2); }, true);
  thrower.StartTimer();
  after.StartTimer();
  engine::ScopedLogCapture log;
  frames.Step(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
  EXPECT_EQ(order, std::vector<int>{1});
  // The interval is taken off only after the callback returns, so a throw leaves the full second
  // in place. The next frame, even with length zero, fires the same timer again, and it ends that
  // walk too.
  EXPECT_FLOAT_EQ(thrower.elapsed(), 1);
  EXPECT_FLOAT_EQ(after.elapsed(), 0) << "not ticked in that frame";
  frames.Step(0);
  EXPECT_EQ(order, (std::vector<int>{1, 1}));
}

TEST_F(TimerTest, ACallbackMayStopOrDestroyTimersWithoutSkippingOthers) {
  std::vector<int> order;
  // It starts right after the timer that destroys it, so it leaves the manager while the walk is
  // about to reach it.
  auto doomed = std::make_unique<Timer>(
      1, -1, [&] {}, true);
  Timer first(
      1, -1,
      [&] {
        order.push_back(1);
        doomed.reset();
      },
      true);
  std::unique_ptr<Timer> self;
  // The callback holds the owning pointer by reference, and so can destroy its own timer. It
  // records its number first and uses nothing captured after the reset, since the closure may go
  // with the timer.
  self = std::make_unique<Timer>(
      1, -1,
      [&] {
        order.push_back(2);
        self.reset();  // destroys the timer whose callback is running
      },
      true);
  Timer last(
      1, -1, [&] { order.push_back(3); }, true);
  first.StartTimer();
  doomed->StartTimer();
  self->StartTimer();
  last.StartTimer();
  frames.Step(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // Only the first and last timers are left.
  EXPECT_EQ(TimerManager::Instance()->TimerCount(), 2u);
}

TEST_F(TimerTest, TheManagerLivesOnItsOwnObjectAcrossScenesAndTicksWithoutAllocating) {
  int calls = 0;
  Timer timer(
      0.5f, -1, [&] { ++calls; }, false);
  timer.StartTimer();
  TimerManager* manager = TimerManager::Instance();
  EXPECT_EQ(manager->gameObject().name(), "TimerManager");
  world.ReplaceActiveScene("Next");
  EXPECT_EQ(TimerManager::Instance(), manager);

  frames.Step(0.5);
  // Counting starts after one firing step, so only steady ticking is measured. The total is that
  // one call plus four counted ones, 5.
  engine::testing::AllocationCounter allocations;
  frames.Step(0.5, 4);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace game
