#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/routine/waits.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace engine {

// One counting routine, with what tells whether it still runs.
struct Counted {
  int resumed = 0;
  bool alive = false;
  RoutineHandle handle;
};

// A world with a routine runner, stepped by hand in frames of 0.1 s.
class RoutineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.1;

  void Step(int frames = 1) { frames_.Step(kFrame, frames); }
  // A counter that outlives the runner: routines still running when a test ends are destroyed
  // with the runner, after the test's own locals are gone.
  Counted& NewCounted() { return counted_.emplace_back(); }

  std::deque<Counted> counted_;
  World world_;
  RoutineRunner runner_{world_};
  SteppedFrames frames_{world_};
  std::vector<std::string> trace_;
};

// A plain component to own routines.
class Owner : public Component {};

// Appends `label` to the trace every frame, forever.
inline Routine TraceEveryFrame(std::vector<std::string>& trace, std::string label) {
  for (;;) {
    trace.push_back(label);
    co_await NextFrame{};
  }
}

// Sets `alive` while its frame exists, so a test can see the frame destroyed.
struct AliveFlag {
  explicit AliveFlag(bool& alive) : alive_(alive) { alive_ = true; }
  ~AliveFlag() { alive_ = false; }
  AliveFlag(const AliveFlag&) = delete;
  AliveFlag& operator=(const AliveFlag&) = delete;
  bool& alive_;
};

// Counts the frames it resumed in, keeping `alive` set until its frame is destroyed.
inline Routine CountFrames(int& resumed, bool& alive) {
  AliveFlag flag(alive);
  for (;;) {
    co_await NextFrame{};
    ++resumed;
  }
}

}  // namespace engine
