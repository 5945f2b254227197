#include "engine/time/frame_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

TEST(FrameTimeTest, TimeScaleSlowsScaledTimeOnly) {
  World world;
  SteppedFrames frames(world);
  frames.Step(0.1, 2);
  world.SetTimeScale(0.5);
  frames.Step(0.1);
  world.SetTimeScale(0);  // paused: scaled time stands still, real time goes on
  frames.Step(0.1);

  const FrameTime& t = world.time();
  EXPECT_EQ(t.frameCount, 4u);
  EXPECT_DOUBLE_EQ(t.deltaTime, 0);
  EXPECT_DOUBLE_EQ(t.unscaledDeltaTime, 0.1);
  EXPECT_NEAR(t.time, 0.25, 1e-12);
  EXPECT_NEAR(t.unscaledTime, 0.4, 1e-12);
}

TEST(FrameTimeTest, ComponentsSeeTheFramesTimes) {
  struct Watcher : Component {
    std::vector<double> deltas;
    void Update() override { deltas.push_back(world().time().deltaTime); }
  };
  World world;
  Watcher& watcher = world.CreateObject("A").AddComponent<Watcher>();
  world.SetTimeScale(2);
  SteppedFrames(world).Step(0.25, 2);
  EXPECT_EQ(watcher.deltas, (std::vector<double>{0.5, 0.5}));
}

TEST(FrameLoopTest, FrameLastsTheClocksTimeClampedToAStall) {
  World world;
  ManualClock clock;
  clock.Advance(100);  // the clock's origin does not matter, only time since construction
  FrameLoop loop(world, clock);

  struct Case {
    double advance;
    double expected;
  };
  const Case cases[] = {
      {1.0 / 60, 1.0 / 60},
      {0, 0},
      {FrameLoop::kMaxFrameSeconds, FrameLoop::kMaxFrameSeconds},
      {5.0, FrameLoop::kMaxFrameSeconds},  // a stall counts as one long frame at most
      {1.0 / 30, 1.0 / 30},                // and the next frame measures from the stall's end
  };
  for (const Case& c : cases) {
    clock.Advance(c.advance);
    loop.RunFrame();
    EXPECT_NEAR(world.time().unscaledDeltaTime, c.expected, 1e-9) << "advance " << c.advance;
  }
  EXPECT_EQ(world.time().frameCount, 5u);
}

// A clock that goes back (a bad time source) must not make time run backwards.
TEST(FrameLoopTest, ClockGoingBackCountsAsAnEmptyFrame) {
  World world;
  ManualClock clock;
  FrameLoop loop(world, clock);
  clock.Advance(-1);
  loop.RunFrame();
  EXPECT_DOUBLE_EQ(world.time().unscaledDeltaTime, 0);
  EXPECT_DOUBLE_EQ(world.time().unscaledTime, 0);
  clock.Advance(0.25);
  loop.RunFrame();
  EXPECT_DOUBLE_EQ(world.time().unscaledDeltaTime, 0.25);
}

TEST(FrameLoopTest, RunStopsWhenAsked) {
  World world;
  ManualClock clock;
  FrameLoop loop(world, clock);
  world.SetTargetFrameRate(60);
  // Each frame takes longer than its budget on the clock, so the loop never waits.
  world.AddPhaseHook(FramePhase::Update, [&clock] { clock.Advance(0.05); });
  loop.Run([&world] { return world.time().frameCount == 3; });
  EXPECT_EQ(world.time().frameCount, 3u);
  EXPECT_NEAR(world.time().unscaledTime, 0.1, 1e-12);  // the first frame started at 0
}

TEST(SteppedFramesTest, RunCoversTheTotalInWholeFrames) {
  struct Case {
    double total, step;
    uint64_t frames;
  };
  const Case cases[] = {
      {1.0, 0.1, 10},  // sums of 0.1 fall just short of 1.0: no eleventh frame
      {1.0, 1.0 / 60, 60},
      {0.05, 0.02, 3},  // a partial last step still runs as a whole frame
      {0, 0.1, 0},
      {1.0, 0, 0},  // no progress possible: nothing runs rather than looping forever
      {1.0, -0.1, 0},
  };
  for (const Case& c : cases) {
    World world;
    SteppedFrames(world).Run(c.total, c.step);
    EXPECT_EQ(world.time().frameCount, c.frames) << c.total << " by " << c.step;
  }
}

}  // namespace
}  // namespace engine
