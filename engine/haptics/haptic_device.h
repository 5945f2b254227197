#pragma once

namespace engine {

// The strength of a haptic impact.
enum class HapticImpact { Light, Medium, Heavy };

// "Light", "Medium", "Heavy".
const char* HapticImpactName(HapticImpact impact);

// The vibration motor of a phone or gamepad. The haptic player decides what reaches it.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;

  virtual bool IsSupported() const = 0;
  virtual void Play(HapticImpact impact) = 0;
};

}  // namespace engine
