/*
 * Steps an Animator through frames of chosen length and checks which events and clip ends it
 * announces, which state it is in and what values it writes to its objects. Graphs come either
 * from PopupGraph, which has triggers between states, or from Play, which wraps one clip in a
 * single-state graph. Record attaches listeners that append to log_, so one list shows events and
 * clip ends in the order they happened. Time moves only when a test steps frames_, which makes
 * each expected value a matter of adding up the steps.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_builder.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

using P = AnimatedProperty;

// A popup-like graph: "Open" plays "open" (0.25 s, event "Opened" at its end); the trigger
// "close" goes to "Close", whose 0.2 s clip scales to 0.8 and calls "Close" at its end.
std::shared_ptr<AnimatorGraph> PopupGraph() {
  auto graph = std::make_shared<AnimatorGraph>();
  graph->clips.push_back(ClipBuilder("open", 0.25f)
                             .Key("", P::LocalScale, 0, {0.8f, 0.8f, 1})
                             .Key("", P::LocalScale, 0.25f, {1, 1, 1})
                             .Event(0.25f, "Opened")
                             .Build());
  graph->clips.push_back(ClipBuilder("close", 0.2f)
                             .Key("", P::LocalScale, 0, {1, 1, 1})
                             .Key("", P::LocalScale, 0.2f, {0.8f, 0.8f, 1})
                             .Event(0.2f, "Close")
                             .Build());
  // Loops and carries no events, so a state playing it never finishes and announces nothing but
  // the end of each cycle.
  graph->clips.push_back(ClipBuilder("idle", 1).Loop().Build());
  // Each state gives its name, its clip's name and its transitions as trigger and target. "Close"
  // has no way out, which the tests use to see what happens to a trigger that the current state
  // cannot use.
  graph->states = {{"Open", "open", {{"close", "Close"}, {"idle", "Idle"}}},
                   {"Close", "close", {}},
                   {"Idle", "idle", {{"close", "Close"}}}};
  graph->defaultState = "Open";
  return graph;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The canvas group is there for the Alpha tracks: that is where the tests read the animated
  // alpha back.
  void SetUp() override {
    animator_ = &object_.AddComponent<Animator>();
    canvasGroup_ = &object_.AddComponent<ui::CanvasGroup>();
  }
  // Records every event and clip end as "name" / "end:clip".
  void Record() {
    // The lambda copies the pointer to a string literal, so it stays valid after the loop. Names
    // that a graph never fires simply add nothing to log_.
    for (const char* name : {"Opened", "Close", "Tick", "A", "B", "C"})
      animator_->AddEventListener(name, [this, name] { log_.push_back(name); });
    animator_->AddClipEndListener(
        [this](const std::string& clip) { log_.push_back("end:" + clip); });
  }
  // The state is filled in before the clip is moved into the graph, because it needs clip.name,
  // which the move may leave empty.
  void Play(AnimationClip clip) {
    auto graph = std::make_shared<AnimatorGraph>();
    graph->states = {{"Only", clip.name, {}}};
    graph->clips.push_back(std::move(clip));
    graph->defaultState = "Only";
    animator_->SetGraph(graph);
  }

  // Must be declared first: frames_ and object_ are initialised from it, and members are built in
  // declaration order.
  World world_;
  SteppedFrames frames_{world_};
  GameObject& object_ = world_.CreateObject("Popup");
  // Not owned here. Both component pointers belong to object_ and dangle once a test destroys it.
  Animator* animator_ = nullptr;
  ui::CanvasGroup* canvasGroup_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(AnimatorTest, TriggerMovesToTheNextStateAndEveryClipEndIsAnnouncedInOrder) {
  animator_->SetGraph(PopupGraph());
  Record();
  EXPECT_EQ(animator_->currentStateName(), "Open");
  // Three frames of 0.1 s reach 0.3 s, so the 0.25 s clip ends within the third one. The event at
  // the very end of the clip comes before the clip's end.
  frames_.Step(0.1, 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"Opened", "end:open"}));
  EXPECT_FLOAT_EQ(object_.localScale().x, 1);

  // Setting a trigger only arms it; the state changes in the next stepped frame.
  animator_->SetTrigger("close");
  EXPECT_TRUE(animator_->IsTriggerSet("close"));
  frames_.Step(0.1);
  EXPECT_EQ(animator_->currentStateName(), "Close");
  EXPECT_FALSE(animator_->IsTriggerSet("close"));  // used up by the transition
  // The frame that takes the transition also advances the new clip: 0.1 s of 0.2 s is half way
  // from 1 to 0.8, which is 0.9.
  EXPECT_NEAR(object_.localScale().x, 0.9f, 1e-5f);
  // Runs well past the end of the clip to show that a finished clip keeps its last value and is
  // announced once.
  frames_.Step(0.1, 5);
  EXPECT_EQ(log_, (std::vector<std::string>{"Opened", "end:open", "Close", "end:close"}));
  EXPECT_FLOAT_EQ(object_.localScale().x, 0.8f);
  EXPECT_TRUE(animator_->isClipFinished());
}

TEST_F(AnimatorTest, TriggerInterruptsARunningClipAndOneTheStateCannotUseStaysArmed) {
  animator_->SetGraph(PopupGraph());
  Record();
  frames_.Step(0.1);
  animator_->SetTrigger("close");
  // Only 0.15 s have passed in all, so the 0.25 s clip is left before its event and its end, and
  // neither is made up for later.
  frames_.Step(0.05);
  EXPECT_EQ(animator_->currentStateName(), "Close");
  EXPECT_EQ(log_, std::vector<std::string>{});  // "open" never reached its end

  // "idle" has no transition out of "Close": it waits, and ResetTrigger disarms it.
  animator_->SetTrigger("idle");
  // A trigger without a matching transition is not dropped after a frame; it stays armed until it
  // is used or reset.
  frames_.Step(0.1, 3);
  EXPECT_EQ(animator_->currentStateName(), "Close");
  EXPECT_TRUE(animator_->IsTriggerSet("idle"));
  animator_->ResetTrigger("idle");
  EXPECT_FALSE(animator_->IsTriggerSet("idle"));
}

TEST_F(AnimatorTest, ALongFrameFiresEveryEventOnceInTimeOrder) {
  // The events are added as 0.5, 0 and 1, so the expected A, B, C proves they fire by time and not
  // by the order they were added.
  Play(ClipBuilder("c", 1).Event(0.5f, "B").Event(0, "A").Event(1, "C").Build());
  Record();
  // One 5 s frame passes the whole 1 s clip. The three frames after it must add nothing, and the
  // state's time stays at the clip's length instead of running on to 8.
  frames_.Step(5.0);
  frames_.Step(1.0, 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"A", "B", "C", "end:c"}));
  EXPECT_FLOAT_EQ(animator_->stateTime(), 1);
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnTheFirstStepOnly) {
  Play(ClipBuilder("c", 1).Event(0, "A").Build());
  Record();
  // Even a frame of zero length counts as the first step and fires an event at time 0. The later
  // frames start from the same clip and must not fire it again.
  frames_.Step(0.0);
  frames_.Step(0.1, 2);
  EXPECT_EQ(log_, std::vector<std::string>{"A"});
}

TEST_F(AnimatorTest, LoopingClipWrapsAndAnnouncesEachCycle) {
  Play(ClipBuilder("spin", 1)
           .Loop()
           .Key("", P::RotationZ, 0, 0.0f)
           .Key("", P::RotationZ, 1, 360.0f)
           .Event(0.5f, "Tick")
           .Build());
  Record();
  // Nine frames of 0.25 s make 2.25 s: ticks at 0.5 and 1.5, ends at 1 and 2, and 0.25 s into the
  // third cycle, where the rotation is a quarter of 360. The value 0.25 is exact in binary, so the
  // steps land on the boundaries without drift.
  frames_.Step(0.25, 9);
  EXPECT_EQ(log_, (std::vector<std::string>{"Tick", "end:spin", "Tick", "end:spin"}));
  EXPECT_NEAR(animator_->stateTime(), 0.25f, 1e-5f);
  EXPECT_NEAR(object_.localEulerAngles().z, 90, 1e-3f);
  EXPECT_FALSE(animator_->isClipFinished());

  // A frame longer than several cycles crosses one boundary: the skipped cycles fire nothing.
  log_.clear();
  // Starts at 0.25 and reaches 3.75, which wraps to 0.75. That gives the tick left in the current
  // cycle, one end, and the tick at 0.5 of the cycle it lands in.
  frames_.Step(3.5);
  EXPECT_EQ(log_, (std::vector<std::string>{"Tick", "end:spin", "Tick"}));
  EXPECT_NEAR(animator_->stateTime(), 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  Play(ClipBuilder("move", 1)
           .Key("", P::LocalPosition, 0, {0, 0, 0})
           .Key("", P::LocalPosition, 1, {10, 0, 0})
           .Build());
  // A time scale of 0 makes scaled frames last no time, so the first half second leaves the object
  // where it was.
  world_.SetTimeScale(0);
  frames_.Step(0.5);
  EXPECT_FLOAT_EQ(object_.localPosition().x, 0);
  animator_->SetUnscaledTime(true);
  // Only this half second counts: 0.5 of the way to 10 is 5. The time spent paused is not caught
  // up when the switch is made.
  frames_.Step(0.5);
  EXPECT_FLOAT_EQ(object_.localPosition().x, 5);
}

TEST_F(AnimatorTest, UnknownTriggerWarnsAndChangesNothing) {
  ScopedLogCapture log;
  animator_->SetTrigger("close");  // no graph yet
  animator_->SetGraph(PopupGraph());
  animator_->SetTrigger("explode");
  animator_->ResetTrigger("explode");
  frames_.Step(0.1);
  // One warning for the trigger set without a graph, and one each for setting and resetting
  // "explode". The exact count also shows that the stepped frame adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown trigger \"explode\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Popup\""));
  EXPECT_EQ(animator_->currentStateName(), "Open");
}

TEST_F(AnimatorTest, DrivesNamedChildrenAlphaActiveFlagAndEasedKeys) {
  GameObject& panel = world_.CreateObject("Panel", &object_);
  GameObject& icon = world_.CreateObject("Icon", &panel);
  // Paths are relative to the animator's own object: "" is that object and "Panel/Icon" is a
  // grandchild. An ease given with a key shapes the stretch that leads up to that key.
  Play(ClipBuilder("show", 1)
           .Key("Panel/Icon", P::LocalPosition, 0, {0, 0, 0})
           .Key("Panel/Icon", P::LocalPosition, 1, {0, 100, 0}, Ease::InQuad)
           .Key("", P::Alpha, 0, 0.0f)
           .Key("", P::Alpha, 1, 1.0f)
           .Key("Panel", P::Active, 0, 0.0f)
           .Key("Panel", P::Active, 0.5f, 1.0f)
           .Build());
  // At 0.25 s the active track is half way between its keys and the panel is still off, so the
  // flag is not switched on early. The icon moves all the same, although its parent is inactive.
  frames_.Step(0.25);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_NEAR(icon.localPosition().y, 100 * 0.25f * 0.25f, 1e-3f);  // in-quad: t squared
  EXPECT_NEAR(canvasGroup_->alpha(), 0.25f, 1e-5f);
  frames_.Step(0.5);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_NEAR(canvasGroup_->alpha(), 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, MissingChildIsReportedOnceAndOtherTracksStillPlay) {
  ScopedLogCapture log;
  Play(ClipBuilder("c", 1)
           .Key("Gone", P::LocalScale, 0, {2, 2, 2})
           .Key("", P::LocalPosition, 1, {4, 0, 0})
           .Build());
  frames_.Step(0.1, 3);
  // The path fails in all three frames but is warned about once, so a broken clip does not flood
  // the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing child \"Gone\""));
  // The track's only key is at 1 s and just 0.3 s have passed: a track with a single key gives
  // that key's value before its time too.
  EXPECT_FLOAT_EQ(object_.localPosition().x, 4);
}

TEST_F(AnimatorTest, ListenerMayRemoveItselfOrDestroyTheObject) {
  auto graph = std::make_shared<AnimatorGraph>();
  graph->clips.push_back(ClipBuilder("c", 1).Event(0.5f, "A").Build());
  graph->states = {{"Only", "c", {}}};
  graph->defaultState = "Only";
  animator_->SetGraph(graph);
  int calls = 0;
  // Declared before the lambda, which captures it by reference, because the id is known only after
  // AddEventListener returns. The listener first runs during a later step, when the id is already
  // set.
  Animator::ListenerId self = 0;
  self = animator_->AddEventListener("A", [&] {
    ++calls;
    animator_->RemoveListener(self);
  });
  frames_.Step(0.6);
  // Giving the animator the same graph again restarts the clip, so the event at 0.5 s is passed a
  // second time and a listener still attached would raise the count to 2.
  animator_->SetGraph(graph);  // replays from the start
  frames_.Step(0.6);
  EXPECT_EQ(calls, 1);

  bool ended = false;
  // Frees the animator while it is still calling its listeners. From here on animator_,
  // canvasGroup_ and object_ must not be used.
  animator_->AddEventListener("A", [&] { world_.DestroyImmediate(object_); });
  animator_->AddClipEndListener([&](const std::string&) { ended = true; });
  animator_->SetGraph(graph);
  // Two seconds pass both the event at 0.5 s and the end at 1 s in one frame, so the end would be
  // announced right after the object is destroyed if the animator carried on.
  frames_.Step(2);  // the animator is gone after the listener: nothing more may run on it
  EXPECT_FALSE(ended);
}

TEST_F(AnimatorTest, ARunningAnimatorDoesNotAllocatePerFrame) {
  animator_->SetGraph(PopupGraph());
  int ends = 0;
  animator_->AddClipEndListener([&](const std::string&) { ++ends; });
  animator_->SetTrigger("idle");
  // Warm-up: the move to "Idle" and its first frames happen before counting starts, so one-time
  // allocations are left out.
  frames_.Step(0.1, 3);
  testing::AllocationCounter allocations;
  // Two seconds of a 1 s loop. The clip stands at 0.3 s, so two cycle ends fall inside the counted
  // frames and calling the listeners is covered as well.
  frames_.Step(1.0 / 60, 120);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GE(ends, 2);
}

}  // namespace
}  // namespace engine
