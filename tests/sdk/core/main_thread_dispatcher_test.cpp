/*
 * Steps a world by hand and checks when actions in the process-wide queue run, in what order, and
 * what holds them back. The tests post lambdas that add a label to `ran`, step a frame and compare
 * the labels. Because the queue outlives a test's world, a test that leaves actions queued must
 * also leave an active dispatcher for the teardown frame to drain them.
 */
#include "sdk/core/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace VOQ {
namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The queue is process-wide: leave it empty for the next test.
    frames.Step(1.0 / 60.0);
    ASSERT_EQ(MainThreadDispatcher::PendingCount(), 0u);
  }

  MainThreadDispatcher& AddDispatcher() {
    return world.CreateObject("Ad").AddComponent<MainThreadDispatcher>();
  }

  engine::World world;
  // Bound to `world`, so it is declared after it and destroyed before it.
  engine::SteppedFrames frames{world};
  std::vector<std::string> ran;
};

TEST_F(DispatcherTest, ActionsPostedBeforeAnyDispatcherWaitForOne) {
  MainThreadDispatcher::Enqueue([&] { ran.push_back("early"); });
  // With no dispatcher alive the frame keeps the action queued; it is not dropped.
  frames.Step(1.0 / 60.0);
  EXPECT_TRUE(ran.empty());

  MainThreadDispatcher& dispatcher = AddDispatcher();
  EXPECT_EQ(MainThreadDispatcher::Instance(), &dispatcher);
  frames.Step(1.0 / 60.0);
  EXPECT_EQ(ran, std::vector<std::string>{"early"});
}

TEST_F(DispatcherTest, RunsInOrderDropsNullAndRunsReentrantPostsInTheSameFrame) {
  AddDispatcher();
  MainThreadDispatcher::Enqueue([&] {
    ran.push_back("a");
    // By the time "a" runs, "b" is already queued, so this post lands behind it. The drain has to
    // go on until the queue is empty, not stop at the count it started with.
    MainThreadDispatcher::Enqueue([&] { ran.push_back("posted by a"); });
  });
  MainThreadDispatcher::Enqueue(nullptr);
  MainThreadDispatcher::Enqueue([&] { ran.push_back("b"); });

  frames.Step(1.0 / 60.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "posted by a"}));
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(DispatcherTest, DrainsAfterBehaviourUpdatesInTheUpdatePhase) {
  AddDispatcher();
  world.AddPhaseHook(engine::FramePhase::Input, [&] { ran.push_back("input"); });
  world.AddPhaseHook(engine::FramePhase::Routines, [&] { ran.push_back("routines"); });
  MainThreadDispatcher::Enqueue([&] { ran.push_back("action"); });
  frames.Step(1.0 / 60.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"input", "action", "routines"}));
}

TEST_F(DispatcherTest, ThrowingActionIsLoggedAndTheRestRunNextFrame) {
  AddDispatcher();
  engine::ScopedLogCapture log;
  MainThreadDispatcher::Enqueue([&] { ran.push_back("first"); });
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
  MainThreadDispatcher::Enqueue([&] { ran.push_back("after"); });

  // The exception ends this frame's drain with "after" still queued. The throwing action has
  // already left the queue, otherwise it would block "after" again next frame.
  frames.Step(1.0 / 60.0);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));

  frames.Step(1.0 / 60.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after"}));
}

TEST_F(DispatcherTest, InactiveOrDestroyedDispatcherDoesNotDrain) {
  MainThreadDispatcher& dispatcher = AddDispatcher();
  dispatcher.gameObject().SetActive(false);
  MainThreadDispatcher::Enqueue([&] { ran.push_back("x"); });
  frames.Step(1.0 / 60.0);
  EXPECT_TRUE(ran.empty());

  // Destroying the dispatcher resets Instance() but leaves "x" in the queue.
  world.DestroyImmediate(dispatcher.gameObject());
  EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
  frames.Step(1.0 / 60.0);
  EXPECT_TRUE(ran.empty());

  AddDispatcher();  // TearDown's frame drains what is left
}

TEST_F(DispatcherTest, InstanceIsTheLatestLiveDispatcher) {
  MainThreadDispatcher& first = AddDispatcher();
  MainThreadDispatcher& second = AddDispatcher();
  EXPECT_EQ(MainThreadDispatcher::Instance(), &second);
  // Removing an older dispatcher must not reset the pointer to the newer one.
  world.DestroyImmediate(first.gameObject());
  EXPECT_EQ(MainThreadDispatcher::Instance(), &second);
}

}  // namespace
}  // namespace VOQ
