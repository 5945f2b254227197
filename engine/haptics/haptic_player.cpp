#include "engine/haptics/haptic_player.h"

#include <algorithm>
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

HapticPlayer::HapticPlayer(size_t logCapacity) : log_(std::max<size_t>(logCapacity, 1)) {}

void HapticPlayer::Play(HapticImpact impact) {
  const World* world = World::Current();
  HapticRequest& entry = log_[logNext_];
  entry = {impact, world ? world->time().unscaledTime : 0, !active_};
  logNext_ = (logNext_ + 1) % log_.size();
  logSize_ = std::min(logSize_ + 1, log_.size());

  if (debug_)
    LogInfo(std::string("Haptic ") + HapticImpactName(impact) +
            (active_ ? " impact" : " impact skipped (inactive)"));
  if (active_ && device_) device_->Play(impact);
}

std::vector<HapticRequest> HapticPlayer::Requests() const {
  std::vector<HapticRequest> out;
  out.reserve(logSize_);
  const size_t first = (logNext_ + log_.size() - logSize_) % log_.size();
  for (size_t i = 0; i < logSize_; ++i) out.push_back(log_[(first + i) % log_.size()]);
  return out;
}

void HapticPlayer::ClearRequests() {
  logNext_ = 0;
  logSize_ = 0;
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
