#pragma once

#include <functional>

#include "engine/scene/world.h"
#include "engine/time/clock.h"

namespace engine {

// Drives the world's frames from a clock. A real run paces frames to the target frame rate;
// a test or the headless runner uses a ManualClock and steps frames itself.
class FrameLoop {
 public:
  // A single frame never counts more than this many real seconds, so a stall (a debugger,
  // a slow disk) does not make every timer jump at once.
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  FrameLoop(World& world, const Clock& clock) : world_(world), clock_(clock), last_(clock.Now()) {}

  // One frame lasting the clock's time since the previous one (or since construction).
  void RunFrame();
  // Frames at the target frame rate until `stop` answers true.
  void Run(const std::function<bool()>& stop);

 private:
  World& world_;
  const Clock& clock_;
  double last_;
};

// A world driven by a clock the caller advances: tests and the headless runner step frames
// of a chosen length, so every run is repeatable.
class SteppedFrames {
 public:
  explicit SteppedFrames(World& world) : world_(world) {}
  // Runs `frames` frames of `seconds` each.
  void Step(double seconds, int frames = 1);
  // Runs frames of `seconds` until `total` seconds have passed.
  void Run(double total, double seconds = 1.0 / 60.0);

 private:
  World& world_;
};

}  // namespace engine
