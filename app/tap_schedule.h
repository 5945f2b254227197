#pragma once

#include <cstddef>
#include <vector>

#include "app/options.h"
#include "engine/input/input_system.h"

namespace app {

// Scripted taps waiting for their time. Each becomes a press and a release through the input
// system, the same path a pointer takes, so a script drives exactly what a player would.
class TapSchedule {
 public:
  explicit TapSchedule(std::vector<ScriptedTap> taps);

  // Injects every tap due by `seconds` of game time, earliest first.
  void InjectDue(double seconds, engine::InputSystem& input);

  size_t injected() const { return next_; }
  size_t total() const { return taps_.size(); }

 private:
  std::vector<ScriptedTap> taps_;  // by time; taps given for the same time keep their order
  size_t next_ = 0;
};

}  // namespace app
