/*
 * Measures in which frame each kind of wait lets its routine go on, by storing the world's frame
 * count right after the co_await. A table of wait, time scale and expected frame drives the timed
 * cases. Separate tests cover rounding, a change of time scale, polled conditions, waits of other
 * types and a wait object used twice. Stored frames start at 0, which therefore means still
 * waiting.
 */
#include "engine/routine/waits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "routine_fixture.h"

namespace engine {
namespace {

// Records the frame in which the wait let the routine go on (0: not yet).
template <class Wait>
Routine RecordResumeFrame(Wait wait, const World& world, uint64_t& resumedAt) {
  // The wait is a by-value parameter, so it lives in the coroutine frame and the caller's object
  // may be gone by now.
  co_await std::move(wait);
  resumedAt = world.time().frameCount;
}

struct TimedWaitCase {
  std::string name;
  // Hides the type of the wait, so one table can hold different kinds. The world and the result
  // are passed later, because they exist only while a test runs.
  std::function<Routine(const World&, uint64_t&)> start;
  // Frames of 0.1 s are multiplied by this for scaled waits. For 0.3 s, a scale of 0.5 adds 0.05 s
  // a frame and takes 6 frames; a scale of 2 adds 0.2 s and takes 2, passing the mark at 0.4 s.
  double timeScale;
  // The length 0.3f is slightly more than 0.3 once widened to double, yet it must also end in
  // frame 3; an exact comparison would give 4.
  uint64_t resumesInFrame;  // 0: never within the test's frames
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

TEST_P(TimedWaitTest, ResumesInTheExpectedFrame) {
  const TimedWaitCase& c = GetParam();
  world_.SetTimeScale(c.timeScale);
  uint64_t resumedAt = 0;
  runner_.StartRoutine(world_.CreateObject("Object"), c.start(world_, resumedAt));
  EXPECT_EQ(resumedAt, 0u) << "a wait never ends in the frame it began";
  // Twice the longest expected wait, the 6 frames at half speed, so a result of 0 means held and
  // not merely late.
  Step(12);
  EXPECT_EQ(resumedAt, c.resumesInFrame);
}

template <class Wait>
std::function<Routine(const World&, uint64_t&)> Waiting(Wait wait) {
  // Captures a copy, since the returned function outlives the parameter, and each call hands a
  // further copy to its routine.
  return [wait](const World& world, uint64_t& resumedAt) {
    return RecordResumeFrame(wait, world, resumedAt);
  };
}

// Frames last 0.1 s of real time.
INSTANTIATE_TEST_SUITE_P(
    Waits, TimedWaitTest,
    ::testing::Values(TimedWaitCase{"Seconds", Waiting(WaitForSeconds(0.3)), 1, 3},
                      TimedWaitCase{"SecondsZero", Waiting(WaitForSeconds(0)), 1, 1},
                      TimedWaitCase{"SecondsNegative", Waiting(WaitForSeconds(-2)), 1, 1},
                      TimedWaitCase{"SecondsFloatLength", Waiting(WaitForSeconds(0.3f)), 1, 3},
                      TimedWaitCase{"SecondsSlowMotion", Waiting(WaitForSeconds(0.3)), 0.5, 6},
                      TimedWaitCase{"SecondsFastForward", Waiting(WaitForSeconds(0.3)), 2, 2},
                      TimedWaitCase{"SecondsFrozen", Waiting(WaitForSeconds(0.3)), 0, 0},
                      TimedWaitCase{"SecondsZeroFrozen", Waiting(WaitForSeconds(0)), 0, 1},
                      TimedWaitCase{"Realtime", Waiting(WaitForSecondsRealtime(0.3)), 1, 3},
                      TimedWaitCase{"RealtimeFrozen", Waiting(WaitForSecondsRealtime(0.3)), 0, 3},
                      TimedWaitCase{"RealtimeFastForward", Waiting(WaitForSecondsRealtime(0.3)), 2,
                                    3},
                      TimedWaitCase{"NextFrame", Waiting(NextFrame{}), 1, 1},
                      TimedWaitCase{"NextFrameFrozen", Waiting(NextFrame{}), 0, 1}),
    [](const ::testing::TestParamInfo<TimedWaitCase>& c) { return c.param.name; });

TEST_F(RoutineTest, SixtyFramesOfOneSixtiethMakeOneSecond) {
  uint64_t resumedAt = 0;
  runner_.StartRoutine(world_.CreateObject("Object"),
                       RecordResumeFrame(WaitForSeconds(1), world_, resumedAt));
  // Sixty additions of 1/60 need not give exactly 1 in floating point, so the wait has to tolerate
  // rounding. The 61st frame makes a late end show up as 61 and not as 0.
  frames_.Step(1.0 / 60.0, 61);
  EXPECT_EQ(resumedAt, 60u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsAScaledWaitUntilTimeRunsAgain) {
  world_.SetTimeScale(0);
  uint64_t scaledAt = 0;
  uint64_t realAt = 0;
  GameObject& object = world_.CreateObject("Object");
  runner_.StartRoutine(object, RecordResumeFrame(WaitForSeconds(0.3), world_, scaledAt));
  runner_.StartRoutine(object, RecordResumeFrame(WaitForSecondsRealtime(0.3), world_, realAt));
  Step(5);
  EXPECT_EQ(realAt, 3u);
  EXPECT_EQ(scaledAt, 0u);
  world_.SetTimeScale(1);
  Step(5);
  // The five frozen frames added nothing to the scaled wait, so its three frames are 6, 7 and 8.
  EXPECT_EQ(scaledAt, 8u);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileTestTheirConditionOncePerFrame) {
  bool open = false;
  int untilChecks = 0;
  int whileChecks = 0;
  uint64_t untilAt = 0;
  uint64_t whileAt = 0;
  GameObject& object = world_.CreateObject("Object");
  runner_.StartRoutine(object, RecordResumeFrame(WaitUntil([&] {
                                                   ++untilChecks;
                                                   return open;
                                                 }),
                                                 world_, untilAt));
  runner_.StartRoutine(object, RecordResumeFrame(WaitWhile([&] {
                                                   ++whileChecks;
                                                   return !open;
                                                 }),
                                                 world_, whileAt));
  // Starting does not test the condition; the first test comes in the next frame.
  EXPECT_EQ(untilChecks + whileChecks, 0);
  Step(3);
  EXPECT_EQ(untilChecks, 3);
  EXPECT_EQ(whileChecks, 3);
  open = true;  // set between frames, as a callback from the main-thread queue would
  Step();
  EXPECT_EQ(untilAt, 4u);
  EXPECT_EQ(whileAt, 4u);
  Step(2);
  // The fourth test let both routines go on, so their conditions are not called again: 3 + 1 = 4.
  EXPECT_EQ(untilChecks, 4);
  EXPECT_EQ(whileChecks, 4);
}

TEST_F(RoutineTest, ConditionAlreadyMetStillWaitsForTheNextFrame) {
  uint64_t untilAt = 0;
  uint64_t whileAt = 0;
  GameObject& object = world_.CreateObject("Object");
  runner_.StartRoutine(object, RecordResumeFrame(WaitUntil([] { return true; }), world_, untilAt));
  runner_.StartRoutine(object, RecordResumeFrame(WaitWhile([] { return false; }), world_, whileAt));
  EXPECT_EQ(untilAt + whileAt, 0u);
  Step();
  EXPECT_EQ(untilAt, 1u);
  EXPECT_EQ(whileAt, 1u);
}

// Waits another module could add: a plain completion flag, and one that reads the frame.
struct DoneFlag {
  // Points at the caller's flag, so a later change is seen; the flag must outlive the wait.
  const bool* done;
  bool Ready() const { return *done; }
};
struct UntilFrame {
  uint64_t frame;
  // Ready may take the frame's time, as here, or nothing, as above; both forms are accepted.
  bool Ready(const FrameTime& now) const { return now.frameCount >= frame; }
};

Routine AwaitsOtherModules(const bool& done, uint64_t& step, const World& world) {
  co_await DoneFlag{&done};
  step = world.time().frameCount;
  // The first wait ends in frame 3, so this one asks for frame 3 + 2 = 5.
  co_await UntilFrame{step + 2};
  step = world.time().frameCount;
}

TEST_F(RoutineTest, AnyTypeWithReadyIsAWait) {
  bool done = false;
  uint64_t step = 0;
  runner_.StartRoutine(world_.CreateObject("Object"), AwaitsOtherModules(done, step, world_));
  Step(2);
  EXPECT_EQ(step, 0u);
  done = true;
  Step();
  EXPECT_EQ(step, 3u);
  Step(2);
  EXPECT_EQ(step, 5u);
}

Routine WaitTwiceOnOneWait(const World& world, uint64_t& first, uint64_t& second) {
  // Two frames of 0.1 s. If the variable kept its start from the first use, the second co_await
  // would end in frame 3 and not in frame 4.
  WaitForSeconds twoFrames(0.2);
  co_await twoFrames;
  first = world.time().frameCount;
  co_await twoFrames;
  second = world.time().frameCount;
}

TEST_F(RoutineTest, AWaitKeptInAVariableMeasuresAfreshEachTime) {
  uint64_t first = 0;
  uint64_t second = 0;
  runner_.StartRoutine(world_.CreateObject("Object"), WaitTwiceOnOneWait(world_, first, second));
  Step(4);
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(second, 4u);
}

}  // namespace
}  // namespace engine
