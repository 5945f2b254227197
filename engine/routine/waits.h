#pragma once

#include <utility>

#include "engine/time/frame_time.h"

// The waits a routine can co_await. Every wait lasts at least until the next frame: the runner
// first asks it in the frame after the routine suspended, in the Routines phase.
namespace engine {

// Slack when comparing summed frame times with a wait's length, so sixty frames of 1/60 s make
// one second despite rounding (and a float length such as 0.1f is not a frame late).
inline constexpr double kWaitTolerance = 1e-6;

// Resumes once `seconds` of scaled game time have passed (never while the time scale is 0).
// Zero or less resumes in the next frame.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
  bool Ready(const FrameTime& frame) {
    elapsed_ += frame.deltaTime;
    return elapsed_ + kWaitTolerance >= seconds_;
  }

 private:
  double seconds_;
  double elapsed_ = 0;
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
class WaitForSecondsRealtime {
 public:
  explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
  bool Ready(const FrameTime& frame) {
    elapsed_ += frame.unscaledDeltaTime;
    return elapsed_ + kWaitTolerance >= seconds_;
  }

 private:
  double seconds_;
  double elapsed_ = 0;
};

// Resumes in the next frame.
struct NextFrame {
  bool Ready() const { return true; }
};

// Resumes in the first later frame in which `condition()` is true; it is tested once per frame.
template <class Condition>
class WaitUntil {
 public:
  explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}
  bool Ready() { return static_cast<bool>(condition_()); }

 private:
  Condition condition_;
};

// Resumes in the first later frame in which `condition()` is false; it is tested once per frame.
template <class Condition>
class WaitWhile {
 public:
  explicit WaitWhile(Condition condition) : condition_(std::move(condition)) {}
  bool Ready() { return !static_cast<bool>(condition_()); }

 private:
  Condition condition_;
};

}  // namespace engine
