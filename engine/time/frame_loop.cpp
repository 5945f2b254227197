/*
 * Turns elapsed time into world ticks: a paced loop measures frames on a clock, while the stepped
 * variant passes chosen lengths straight to the world.
 */
#include "engine/time/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

void FrameLoop::RunFrame() {
  const double now = clock_.Now();
  const double delta = std::clamp(now - last_, 0.0, kMaxFrameSeconds);
  last_ = now;
  world_.Tick(delta);
}

void FrameLoop::Run(const std::function<bool()>& stop) {
  while (!stop()) {
    const double start = clock_.Now();
    RunFrame();
    const int fps = world_.time().targetFrameRate;
    if (fps <= 0) continue;
    // At 60 fps, a frame that took 0.010 s leaves about 0.0067 s to sleep.
    const double remaining = 1.0 / fps - (clock_.Now() - start);
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
  }
}

void SteppedFrames::Step(double seconds, int frames) {
  for (int i = 0; i < frames; ++i) world_.Tick(seconds);
}

void SteppedFrames::Run(double total, double seconds) {
  if (!(seconds > 0)) return;  // frames that take no time would never reach the total
  // The small margin absorbs rounding in the running sum, which could otherwise add a frame.
  for (double t = 0; t + 1e-9 < total; t += seconds) Step(seconds);
}

}  // namespace engine
