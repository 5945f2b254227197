#pragma once

#include "engine/scene/component.h"

namespace engine {

// Put on every object that owns routines. Its OnDisable runs whenever the object becomes
// inactive or is destroyed, and stops the object's routines at that moment, so a routine never
// outlives its object being switched off, not even when the object is switched on again within
// the same frame (as a pool does when it recycles an object).
class RoutineOwnerGuard final : public Component {
 protected:
  void OnDisable() override;
};

}  // namespace engine
