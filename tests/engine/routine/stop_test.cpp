/*
 * Covers the ways a routine can end early: by handle, by owner, by destroying, removing or
 * deactivating what it belongs to, or by a condition that throws. Many tests watch two signs, a
 * counter that shows whether the routine still resumes and an alive flag that drops when its frame
 * is destroyed. A routine that is suspended loses its frame at once when stopped by handle or
 * owner. One that is executing, and so causes its own stop, runs on to its next wait and ends
 * there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "routine_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST_F(RoutineTest, StopByHandleDestroysTheFrameAtOnce) {
  GameObject& object = world_.CreateObject("Object");
  Counted& stopped = NewCounted();
  // The records sit in a deque, so adding this one leaves the reference to the one before valid.
  Counted& kept = NewCounted();
  stopped.handle = runner_.StartRoutine(object, CountFrames(stopped.resumed, stopped.alive));
  kept.handle = runner_.StartRoutine(object, CountFrames(kept.resumed, kept.alive));
  Step();
  runner_.StopRoutine(stopped.handle);
  EXPECT_FALSE(stopped.alive);
  EXPECT_FALSE(runner_.IsRunning(stopped.handle));
  runner_.StopRoutine(stopped.handle);  // again, and a handle that names nothing: no effect
  runner_.StopRoutine(RoutineHandle{});
  runner_.StopRoutine(RoutineHandle{999});
  Step(2);
  // One frame ran before the stop and two after it, so the stopped counter stays at 1 and the
  // other reaches 1 + 2 = 3.
  EXPECT_EQ(stopped.resumed, 1);
  EXPECT_EQ(kept.resumed, 3);
  EXPECT_TRUE(runner_.IsRunning(kept.handle));
}

TEST_F(RoutineTest, StopAllByComponentOrByObject) {
  GameObject& object = world_.CreateObject("Object");
  Owner& first = object.AddComponent<Owner>();
  Owner& second = object.AddComponent<Owner>();
  GameObject& other = world_.CreateObject("Other");
  Counted& ofFirst = NewCounted();
  Counted& ofSecond = NewCounted();
  Counted& ofObject = NewCounted();
  Counted& ofOther = NewCounted();
  runner_.StartRoutine(first, CountFrames(ofFirst.resumed, ofFirst.alive));
  runner_.StartRoutine(second, CountFrames(ofSecond.resumed, ofSecond.alive));
  runner_.StartRoutine(object, CountFrames(ofObject.resumed, ofObject.alive));
  runner_.StartRoutine(other, CountFrames(ofOther.resumed, ofOther.alive));

  // Ends only what was started with this component as owner; the second component on the same
  // object and the object itself keep theirs.
  runner_.StopAllRoutines(first);
  EXPECT_FALSE(ofFirst.alive);
  EXPECT_TRUE(ofSecond.alive);
  EXPECT_TRUE(ofObject.alive);

  StopAllRoutines(object);  // the object's own and those of its components
  EXPECT_FALSE(ofSecond.alive);
  EXPECT_FALSE(ofObject.alive);
  EXPECT_TRUE(ofOther.alive);
  Step();
  EXPECT_EQ(ofOther.resumed, 1);
  // The stops came before any frame was stepped, so none of the three may have resumed even once.
  EXPECT_EQ(ofFirst.resumed + ofSecond.resumed + ofObject.resumed, 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndThoseOfItsChildren) {
  GameObject& parent = world_.CreateObject("Parent");
  GameObject& child = world_.CreateObject("Child", &parent);
  Counted& ofParent = NewCounted();
  Counted& ofChild = NewCounted();
  // One routine belongs to a component and the other to a game object, so both kinds of owner are
  // covered within one tree.
  runner_.StartRoutine(parent.AddComponent<Owner>(), CountFrames(ofParent.resumed, ofParent.alive));
  runner_.StartRoutine(child, CountFrames(ofChild.resumed, ofChild.alive));
  world_.DestroyImmediate(parent);
  EXPECT_FALSE(ofParent.alive);
  EXPECT_FALSE(ofChild.alive);
  Step();
  EXPECT_EQ(ofParent.resumed + ofChild.resumed, 0);
}

TEST_F(RoutineTest, DeferredDestroyLetsTheRoutineRunUntilTheEndOfTheFrame) {
  GameObject& object = world_.CreateObject("Popup");
  Counted& routine = NewCounted();
  runner_.StartRoutine(object, CountFrames(routine.resumed, routine.alive));
  // Destroy waits for the end of the frame, so the next Step still resumes the routine once.
  // DestroyImmediate would leave the counter at 0.
  world_.Destroy(object);
  Step();
  EXPECT_EQ(routine.resumed, 1);
  EXPECT_FALSE(routine.alive);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
  GameObject& parent = world_.CreateObject("Parent");
  GameObject& tile = world_.CreateObject("Tile", &parent);
  Owner& owner = tile.AddComponent<Owner>();
  Counted& ofTile = NewCounted();
  Counted& ofParent = NewCounted();
  runner_.StartRoutine(owner, CountFrames(ofTile.resumed, ofTile.alive));
  runner_.StartRoutine(parent, CountFrames(ofParent.resumed, ofParent.alive));
  Step();

  // A pool recycling the tile switches it off and on again before routines run.
  tile.SetActive(false);
  // Checked before the tile is switched on again. A runner that looked at the active state only
  // when resuming would find an active tile and keep the old routine going.
  EXPECT_FALSE(ofTile.alive);
  tile.SetActive(true);
  EXPECT_TRUE(ofParent.alive);
  Step();
  // Still 1 from the first Step, while the parent's routine has gone on to 2.
  EXPECT_EQ(ofTile.resumed, 1);
  EXPECT_EQ(ofParent.resumed, 2);

  // A routine started again after reactivation is watched as well; so is the parent's switch.
  runner_.StartRoutine(owner, CountFrames(ofTile.resumed, ofTile.alive));
  // Only the parent is switched here; the tile becomes inactive through it, and that must end the
  // tile's routine as well.
  parent.SetActive(false);
  EXPECT_FALSE(ofTile.alive);
  EXPECT_FALSE(ofParent.alive);
}

TEST_F(RoutineTest, DisablingTheOwningComponentDoesNotStopItsRoutines) {
  Owner& owner = world_.CreateObject("Object").AddComponent<Owner>();
  Counted& routine = NewCounted();
  runner_.StartRoutine(owner, CountFrames(routine.resumed, routine.alive));
  // The object stays active, and that is what counts: the enabled flag of the owning component has
  // no say in whether its routines resume.
  owner.SetEnabled(false);
  Step();
  EXPECT_EQ(routine.resumed, 1);
}

TEST_F(RoutineTest, RemovingTheOwningComponentStopsItsRoutines) {
  GameObject& object = world_.CreateObject("Object");
  Owner& owner = object.AddComponent<Owner>();
  Counted& routine = NewCounted();
  runner_.StartRoutine(owner, CountFrames(routine.resumed, routine.alive));
  object.RemoveComponent(owner);
  Step();
  // Both checks come after a Step, so they settle that the routine never resumes, not the exact
  // moment its frame is destroyed.
  EXPECT_EQ(routine.resumed, 0);
  EXPECT_FALSE(routine.alive);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerRunsNothingAndNamesTheObject) {
  ScopedLogCapture log;
  GameObject& parent = world_.CreateObject("Menu");
  GameObject& button = world_.CreateObject("Button_Play", &parent);
  parent.SetActive(false);
  // The button was not switched off itself but is inactive through its parent, and the start is
  // refused for that too. The error names the owner's own object, so each of the two starts leaves
  // a different name in the log.
  EXPECT_FALSE(runner_.StartRoutine(button.AddComponent<Owner>(), TraceEveryFrame(trace_, "x")));
  EXPECT_FALSE(runner_.StartRoutine(parent, TraceEveryFrame(trace_, "x")));
  Step();
  EXPECT_TRUE(trace_.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Button_Play'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Menu'"));
}

// Starts a routine on its own object from OnDisable or OnDestroy, as cleanup code may.
class StartsWhileGoing : public Component {
 public:
  explicit StartsWhileGoing(Counted& started) : started_(started) {}

 protected:
  void OnDisable() override { Start(); }
  void OnDestroy() override { Start(); }

 private:
  void Start() override { StartRoutine(*this, CountFrames(started_.resumed, started_.alive)); }
  Counted& started_;
};

TEST_F(RoutineTest, RoutinesStartedWhileTheOwnerGoesAwayNeverResume) {
  ScopedLogCapture log;
  Counted& onDeactivate = NewCounted();
  Counted& onDestroy = NewCounted();
  GameObject& switched = world_.CreateObject("Switched");
  switched.AddComponent<StartsWhileGoing>(onDeactivate);
  // OnDisable runs as part of this call, and the start it makes is refused with an error that
  // names the object.
  switched.SetActive(false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Switched'"));

  GameObject& destroyed = world_.CreateObject("Destroyed");
  destroyed.AddComponent<StartsWhileGoing>(onDestroy);
  world_.DestroyImmediate(destroyed);
  // For the destroyed object no log entry is asked for, only that nothing resumes and no frame is
  // left alive.
  Step(2);
  EXPECT_EQ(onDeactivate.resumed + onDestroy.resumed, 0);
  EXPECT_FALSE(onDestroy.alive);
}

// The handle comes by reference because it exists only once StartRoutine has returned, after the
// first step has run. A copy would be taken too early and name nothing. The body reads it after
// its first wait, when the caller has assigned it.
Routine StopsItselfOnSecondFrame(RoutineRunner& runner, const RoutineHandle& self,
                                 std::vector<std::string>& trace, bool& alive) {
  AliveFlag flag(alive);
  co_await NextFrame{};
  runner.StopRoutine(self);
  trace.push_back("after stop");  // runs on to the next co_await
  co_await NextFrame{};
  trace.push_back("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  RoutineHandle self;
  bool alive = false;
  self = runner_.StartRoutine(world_.CreateObject("Object"),
                              StopsItselfOnSecondFrame(runner_, self, trace_, alive));
  Step();
  EXPECT_THAT(trace_, ElementsAre("after stop"));
  // The flag lives in the coroutine frame, so false means the frame was destroyed within that same
  // Step, not left suspended.
  EXPECT_FALSE(alive);
  EXPECT_FALSE(runner_.IsRunning(self));
  Step(2);
  EXPECT_THAT(trace_, ElementsAre("after stop"));
}

// The list comes by reference so that a handle pushed after this routine was started is still
// found when it resumes.
Routine StopsOthers(RoutineRunner& runner, const std::vector<RoutineHandle>& targets,
                    std::vector<std::string>& trace) {
  co_await NextFrame{};
  for (const RoutineHandle& h : targets) runner.StopRoutine(h);
  trace.push_back("stopper");
}

TEST_F(RoutineTest, RoutineStoppingOthersEarlierOrLaterInTheFrame) {
  GameObject& object = world_.CreateObject("Object");
  std::vector<RoutineHandle> targets;
  targets.push_back(runner_.StartRoutine(object, TraceEveryFrame(trace_, "earlier")));
  runner_.StartRoutine(object, StopsOthers(runner_, targets, trace_));
  targets.push_back(runner_.StartRoutine(object, TraceEveryFrame(trace_, "later")));
  trace_.clear();
  Step(2);
  // In the first frame "earlier" has had its turn when the stopper runs, while "later" has not and
  // must be skipped in the middle of the runner's pass. The second frame adds nothing, since the
  // stopper has ended too.
  EXPECT_THAT(trace_, ElementsAre("earlier", "stopper"));
}

Routine DestroysItsOwner(World& world, GameObject& owner, std::vector<std::string>& trace) {
  co_await NextFrame{};
  // After this call the owner reference is dangling and must not be used again. The coroutine
  // frame has to survive the call, because its code is still executing.
  world.DestroyImmediate(owner);
  trace.push_back("owner gone");
  co_await NextFrame{};
  trace.push_back("never");
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectEndsAtItsNextWait) {
  GameObject& object = world_.CreateObject("Object");
  const RoutineHandle handle =
      runner_.StartRoutine(object, DestroysItsOwner(world_, object, trace_));
  Step(3);
  EXPECT_THAT(trace_, ElementsAre("owner gone"));
  EXPECT_FALSE(runner_.IsRunning(handle));
}

// The co_return makes this function a coroutine. It has no wait, so the whole body runs inside the
// StartRoutine call that starts it.
Routine StopsAtOnce(RoutineRunner& runner, RoutineHandle target, std::vector<std::string>& trace) {
  runner.StopRoutine(target);
  trace.push_back("inner stopped outer");
  co_return;
}

Routine StartsItsOwnStopper(RoutineRunner& runner, GameObject& owner, const RoutineHandle& self,
                            std::vector<std::string>& trace) {
  co_await NextFrame{};
  // The new routine's first step runs now, nested in this one, and stops this one.
  runner.StartRoutine(owner, StopsAtOnce(runner, self, trace));
  // Reaching this line shows that the stop did not destroy a frame that was still executing
  // further down the call stack.
  trace.push_back("outer goes on");
  co_await NextFrame{};
  trace.push_back("never");
}

TEST_F(RoutineTest, RoutineStoppedByARoutineItStartedEndsAtItsNextWait) {
  GameObject& object = world_.CreateObject("Object");
  RoutineHandle outer;
  // The handle is assigned after the first step, and the routine reads it only in the next frame,
  // so the inner routine gets the real one.
  outer = runner_.StartRoutine(object, StartsItsOwnStopper(runner_, object, outer, trace_));
  Step(3);
  EXPECT_THAT(trace_, ElementsAre("inner stopped outer", "outer goes on"));
  EXPECT_FALSE(runner_.IsRunning(outer));
}

Routine StopsItselfInItsCondition(RoutineRunner& runner, const RoutineHandle& self, int& checks) {
  // The condition is called while the routine is suspended, and the lambda is part of the wait
  // held in that routine's frame. The stop therefore must not destroy the frame before the call
  // has returned. The result is true, as 1 > 0, yet the body must not go on.
  co_await WaitUntil([&runner, &self, &checks] {
    runner.StopRoutine(self);
    return ++checks > 0;
  });
  ++checks;  // never reached
}

TEST_F(RoutineTest, ConditionStoppingItsOwnRoutine) {
  RoutineHandle handle;
  int checks = 0;
  handle = runner_.StartRoutine(world_.CreateObject("Object"),
                                StopsItselfInItsCondition(runner_, handle, checks));
  Step(2);
  // A second test of the condition or a resumed body would each make this 2.
  EXPECT_EQ(checks, 1);
  EXPECT_FALSE(runner_.IsRunning(handle));
}

Routine ThrowingCondition() {
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // cannot serve as a condition.
  co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
}

TEST_F(RoutineTest, ConditionThrowingIsLoggedAndStopsItsRoutine) {
  ScopedLogCapture log;
  const RoutineHandle handle =
      runner_.StartRoutine(world_.CreateObject("Checker"), ThrowingCondition());
  runner_.StartRoutine(world_.CreateObject("Other"), TraceEveryFrame(trace_, "other"));
  trace_.clear();
  Step();
  EXPECT_FALSE(runner_.IsRunning(handle));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Checker'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad condition"));
  // The throw came earlier in the same pass, and the routine after it still got its turn.
  EXPECT_THAT(trace_, ElementsAre("other"));
}

Routine ChildCounting(int& resumed, bool& alive) {
  AliveFlag flag(alive);
  for (;;) {
    co_await NextFrame{};
    ++resumed;
  }
}

// Each level keeps a flag in its own frame, so the test can tell the destruction of the parent
// from that of the child.
Routine ParentOfCounting(int& resumed, bool& parentAlive, bool& childAlive) {
  AliveFlag flag(parentAlive);
  co_await ChildCounting(resumed, childAlive);
}

TEST_F(RoutineTest, StoppingAChainDestroysEveryNestedFrame) {
  int resumed = 0;
  bool parentAlive = false;
  bool childAlive = false;
  const RoutineHandle handle = runner_.StartRoutine(
      world_.CreateObject("Object"), ParentOfCounting(resumed, parentAlive, childAlive));
  Step(2);
  EXPECT_EQ(resumed, 2);
  // The handle names the outer routine, while the chain is suspended in the inner one; this single
  // call has to destroy both frames.
  runner_.StopRoutine(handle);
  EXPECT_FALSE(parentAlive);
  EXPECT_FALSE(childAlive);
}

}  // namespace
}  // namespace engine
