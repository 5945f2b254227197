/*
 * Checks how RoutineRunner starts, resumes, nests and ends coroutines, mainly by letting them
 * append labels to a shared trace and comparing its order frame by frame. StartRoutine runs a
 * routine at once up to its first wait; later frames resume it after Update and before the Tweens
 * phase. An awaited routine runs as part of its caller's chain. An exception climbs that chain to
 * a handler or, with none, is logged with the owner and ends that routine alone.
 */
#include "engine/routine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "routine_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

Routine StepsAcrossFrames(std::vector<std::string>& trace) {
  trace.push_back("a");
  co_await NextFrame{};
  trace.push_back("b");
  co_await NextFrame{};
  trace.push_back("c");
}

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWaitThenOneStepPerFrame) {
  Owner& owner = world_.CreateObject("Boot").AddComponent<Owner>();
  const RoutineHandle handle = runner_.StartRoutine(owner, StepsAcrossFrames(trace_));
  EXPECT_THAT(trace_, ElementsAre("a"));
  EXPECT_TRUE(runner_.IsRunning(handle));
  Step();
  EXPECT_THAT(trace_, ElementsAre("a", "b"));
  Step();
  EXPECT_THAT(trace_, ElementsAre("a", "b", "c"));
  EXPECT_FALSE(runner_.IsRunning(handle));
  Step();
  EXPECT_EQ(trace_.size(), 3u);
}

// Records the phases of a frame around the routine it owns.
class PhaseProbe : public Component {
 public:
  explicit PhaseProbe(std::vector<std::string>& trace) : trace_(trace) {}

 protected:
  void Update() override { trace_.push_back("update"); }
  void LateUpdate() override { trace_.push_back("late"); }

 private:
  std::vector<std::string>& trace_;
};

TEST_F(RoutineTest, RoutinesResumeAfterUpdateAndBeforeTweens) {
  PhaseProbe& probe = world_.CreateObject("Probe").AddComponent<PhaseProbe>(trace_);
  world_.AddPhaseHook(FramePhase::Tweens, [this] { trace_.push_back("tweens"); });
  runner_.StartRoutine(probe, TraceEveryFrame(trace_, "routine"));
  // Starting the routine has already pushed one label, so the trace is emptied to hold exactly one
  // frame.
  trace_.clear();
  Step();
  EXPECT_THAT(trace_, ElementsAre("update", "routine", "tweens", "late"));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAndNewOnesWaitForTheNextFrame) {
  GameObject& object = world_.CreateObject("Object");
  runner_.StartRoutine(object, TraceEveryFrame(trace_, "first"));
  runner_.StartRoutine(object, TraceEveryFrame(trace_, "second"));
  trace_.clear();
  Step();
  EXPECT_THAT(trace_, ElementsAre("first", "second"));

  // Started from an Update: its first step runs there, its next one only next frame.
  trace_.clear();
  // The hook stays registered after its first call, so this flag is swapped to false there and
  // later frames start nothing more.
  bool startThird = true;
  world_.AddPhaseHook(FramePhase::Update, [&] {
    if (std::exchange(startThird, false))
      runner_.StartRoutine(object, TraceEveryFrame(trace_, "third"));
  });
  Step();
  // "third" leads because its first step ran inside Update, ahead of the runner's pass. That pass
  // must leave it out, or the label would appear twice.
  EXPECT_THAT(trace_, ElementsAre("third", "first", "second"));
  trace_.clear();
  Step();
  EXPECT_THAT(trace_, ElementsAre("first", "second", "third"));
}

// With frames 0 no wait is reached, so the child begins and ends within its caller's step.
Routine Child(std::vector<std::string>& trace, int frames) {
  trace.push_back("child start");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  trace.push_back("child end");
}

Routine Parent(std::vector<std::string>& trace) {
  trace.push_back("parent start");
  co_await Child(trace, 2);
  trace.push_back("parent after child");
  co_await Child(trace, 0);
  trace.push_back("parent after instant child");
  // The call only creates the routine; its body starts at the co_await below, so "child created,
  // not run" comes before "child start".
  Routine kept = Child(trace, 1);
  trace.push_back("child created, not run");
  co_await kept;
  trace.push_back("parent end");
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndItsCallerResumesInTheFrameItEnds) {
  GameObject& object = world_.CreateObject("Object");
  runner_.StartRoutine(object, Parent(trace_));
  EXPECT_THAT(trace_, ElementsAre("parent start", "child start"));
  Step();
  // The first of the child's two waits ended here without a label, and the parent stays suspended
  // until the child has finished.
  EXPECT_EQ(trace_.size(), 2u);
  trace_.clear();
  Step();
  // One frame carries all of this: the first child ends, the parent goes on at once, the child
  // without waits runs through, and the kept child stops at its own wait.
  EXPECT_THAT(trace_,
              ElementsAre("child end", "parent after child", "child start", "child end",
                          "parent after instant child", "child created, not run", "child start"));
  trace_.clear();
  Step();
  EXPECT_THAT(trace_, ElementsAre("child end", "parent end"));
}

// The co_await makes this a coroutine even when frames is 0, so the throw happens when the runner
// first runs the body, not at the call. With 0 that is inside StartRoutine, with 1 in the next
// Step.
Routine Thrower(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  throw std::runtime_error("broken step");
}

Routine CatchingParent(std::vector<std::string>& trace) {
  try {
    co_await Thrower(1);
  } catch (const std::runtime_error& e) {
    trace.push_back(std::string("caught ") + e.what());
  }
  co_await NextFrame{};
  trace.push_back("went on");
}

TEST_F(RoutineTest, ExceptionOfAnAwaitedRoutineReachesItsCaller) {
  ScopedLogCapture log;
  runner_.StartRoutine(world_.CreateObject("Object"), CatchingParent(trace_));
  // The first frame throws and catches; the second ends the wait after the catch block.
  Step(2);
  EXPECT_THAT(trace_, ElementsAre("caught broken step", "went on"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Each level awaits two chains one level shorter, so depth 3 has 2 * 2 * 2 = 8 leaves, and each
// leaf takes one frame.
Routine DeepChain(int depth, int& leafFrames) {
  if (depth == 0) {
    co_await NextFrame{};
    ++leafFrames;
    co_return;
  }
  co_await DeepChain(depth - 1, leafFrames);
  co_await DeepChain(depth - 1, leafFrames);
}

TEST_F(RoutineTest, NestedChainsWaitOnlyOnTheirInnermostRoutine) {
  int leafFrames = 0;
  const RoutineHandle handle =
      runner_.StartRoutine(world_.CreateObject("Object"), DeepChain(3, leafFrames));
  for (int frame = 1; frame <= 8; ++frame) {
    Step();
    // When a leaf ends, control passes through its finished callers to the next leaf within the
    // same step. If a level of nesting cost a frame of its own, the counter would fall behind.
    EXPECT_EQ(leafFrames, frame);
  }
  EXPECT_FALSE(runner_.IsRunning(handle));
}

TEST_F(RoutineTest, ExceptionIsLoggedWithTheOwnerAndOnlyThatRoutineStops) {
  ScopedLogCapture log;
  Owner& owner = world_.CreateObject("Chest").AddComponent<Owner>();
  GameObject& other = world_.CreateObject("Other");
  const RoutineHandle atOnce = runner_.StartRoutine(owner, Thrower(0));
  const RoutineHandle later = runner_.StartRoutine(owner, Thrower(1));
  runner_.StartRoutine(other, TraceEveryFrame(trace_, "other"));
  // This one threw before StartRoutine returned, so its handle names a routine that has already
  // ended.
  EXPECT_FALSE(runner_.IsRunning(atOnce));
  EXPECT_TRUE(runner_.IsRunning(later));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Chest' (Owner)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken step"));

  trace_.clear();
  Step();
  EXPECT_FALSE(runner_.IsRunning(later));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  Step();
  EXPECT_THAT(trace_, ElementsAre("other", "other"));
}

Routine ThrowsNonStandard() {
  co_await NextFrame{};
  // An int has no what() to read, so the log can only say that the exception is unknown.
  throw 42;
}

TEST_F(RoutineTest, ExceptionOfAnyTypeIsLogged) {
  ScopedLogCapture log;
  runner_.StartRoutine(world_.CreateObject("Odd"), ThrowsNonStandard());
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Odd'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown exception"));
}

TEST_F(RoutineTest, EmptyRoutineStartsNothing) {
  Routine empty;
  Routine moved = std::move(empty);
  // Moving from an empty routine gives another empty one, and starting it returns a handle that
  // tests false.
  EXPECT_FALSE(runner_.StartRoutine(world_.CreateObject("Object"), std::move(moved)));
}

Routine TouchesOwner(Owner& owner, int& frames) {
  for (;;) {
    co_await NextFrame{};
    if (owner.enabled()) ++frames;
  }
}

TEST_F(RoutineTest, ShorthandsGoThroughTheWorldsRunner) {
  Owner& owner = world_.CreateObject("Object").AddComponent<Owner>();
  int frames = 0;
  // The free functions take no runner; they have to find it through the owner's world.
  const RoutineHandle handle = StartRoutine(owner, TouchesOwner(owner, frames));
  Step();
  EXPECT_EQ(frames, 1);
  StopRoutine(world_, handle);
  Step();
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(runner_.IsRunning(handle));
}

TEST(RoutineWithoutRunner, StartingLogsAnErrorAndRunsNothing) {
  World world;
  ScopedLogCapture log;
  std::vector<std::string> trace;
  // No runner was made for this world, so the routine is dropped without running its first step
  // and the trace stays empty.
  EXPECT_FALSE(StartRoutine(world.CreateObject("Lonely"), TraceEveryFrame(trace, "x")));
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Lonely'"));
}

TEST(RoutineRunnerLifetime, DestroyingTheRunnerDestroysItsRoutinesFrames) {
  World world;
  int resumed = 0;
  bool alive = false;
  {
    // The inner scope ends the runner while the world lives on, so whatever the runner registered
    // there has to go with it.
    RoutineRunner runner(world);
    runner.StartRoutine(world.CreateObject("Object"), CountFrames(resumed, alive));
    EXPECT_TRUE(alive);
  }
  EXPECT_FALSE(alive);
  EXPECT_EQ(world.Service<RoutineRunner>(), nullptr);
  world.Tick(0.1);  // the hook is gone too
  EXPECT_EQ(resumed, 0);
}

}  // namespace
}  // namespace engine
