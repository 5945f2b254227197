/*
 * Records each impact request in a ring log, then passes it to the device when the player is
 * active and a device is attached. The current world's clock, when there is one, supplies the
 * timestamp.
 */
#include "engine/haptics/haptic_player.h"

#include <string>

#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace engine {

const char* HapticImpactName(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light:
      return "Light";
    case HapticImpact::Medium:
      return "Medium";
    case HapticImpact::Heavy:
      return "Heavy";
  }
  return "?";
}

HapticPlayer::HapticPlayer(size_t logCapacity) : log_(logCapacity) {}

void HapticPlayer::Play(HapticImpact impact) {
  const World* world = World::Current();
  // Recorded before the device check, so an active player without a device still logs the request
  // as not skipped.
  log_.Add() = {impact, world ? world->time().unscaledTime : 0, !active_};

  if (debug_)
    LogInfo(std::string("Haptic ") + HapticImpactName(impact) +
            (active_ ? " impact" : " impact skipped (inactive)"));
  if (active_ && device_) device_->Play(impact);
}

std::vector<HapticRequest> HapticPlayer::Requests() const {
  return log_.Entries();
}

void HapticPlayer::ClearRequests() {
  log_.Clear();
}

void HapticPlayer::Reset() {
  active_ = true;
  debug_ = false;
  ClearRequests();
}

HapticPlayer& SharedHaptics() {
  static HapticPlayer shared;
  return shared;
}

}  // namespace engine
