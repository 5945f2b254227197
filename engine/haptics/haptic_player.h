#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/request_ring.h"
#include "engine/haptics/haptic_device.h"

namespace engine {

// One impact asked of the haptic player, as tests and the headless runner read it back.
struct HapticRequest {
  HapticImpact impact = HapticImpact::Light;
  double time = 0;       // unscaled seconds of the current world's clock; 0 without a world
  bool skipped = false;  // haptics were inactive, so nothing was felt
};

// Haptic impacts behind an active switch (the player's vibration setting). Every request is
// recorded, those made while inactive marked skipped, in a log that keeps the most recent
// `logCapacity` entries without allocating once full. In debug mode each request is also
// logged. The device is optional: without one the log is the only output.
//
// Main thread only.
class HapticPlayer {
 public:
  static constexpr size_t kDefaultLogCapacity = 256;

  explicit HapticPlayer(size_t logCapacity = kDefaultLogCapacity);
  HapticPlayer(const HapticPlayer&) = delete;
  HapticPlayer& operator=(const HapticPlayer&) = delete;

  // Not owned; must outlive its use. nullptr detaches it.
  void SetDevice(HapticDevice* device) { device_ = device; }
  // Whether the device can play impacts; false without a device.
  bool IsSupported() const { return device_ && device_->IsSupported(); }

  bool active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool debug() const { return debug_; }
  void SetDebug(bool debug) { debug_ = debug; }

  void Play(HapticImpact impact);

  // The recorded requests, oldest first.
  std::vector<HapticRequest> Requests() const;
  void ClearRequests();
  // Back to a new player's state: active, not in debug mode, empty log. The device stays.
  void Reset();

 private:
  HapticDevice* device_ = nullptr;
  bool active_ = true;
  bool debug_ = false;
  RequestRing<HapticRequest> log_;
};

// The process-wide player that game code plays through.
HapticPlayer& SharedHaptics();

}  // namespace engine
