#pragma once

#include <memory>
#include <optional>

#include "engine/scene/world.h"

namespace app {

// What the pacing needs to know of the network and of real time.
class PacingClock {
 public:
  virtual ~PacingClock() = default;
  // Web requests sent and not yet delivered.
  virtual size_t requestsInFlight() const = 0;
  // Real (steady) time in seconds.
  virtual double RealSeconds() const = 0;
  // Blocks up to `seconds` of real time, less when a request's answer arrives.
  virtual void WaitForAnswer(double seconds) = 0;
};

// The world's web client and the steady clock.
std::unique_ptr<PacingClock> WebClientPacingClock(engine::World& world);

// Headless runs step frames as fast as they can, while network time-outs count real time. So that
// every game-time deadline means the same as in a window run, game time may not run ahead of
// real time while a web request is in flight: before each frame the pacing waits until real time
// has caught up with the game time that frame will reach (counted from when the request went
// out), or until an answer arrives. With nothing in flight frames go at full speed.
class NetworkPacing {
 public:
  NetworkPacing(engine::World& world, std::unique_ptr<PacingClock> clock);
  explicit NetworkPacing(engine::World& world)
      : NetworkPacing(world, WebClientPacingClock(world)) {}

  // Call before stepping a frame of `frameSeconds`.
  void BeforeFrame(double frameSeconds);

 private:
  engine::World& world_;
  std::unique_ptr<PacingClock> clock_;
  // Since requests are in flight: the real and game times then.
  std::optional<double> realStart_;
  double gameStart_ = 0;
};

}  // namespace app
