#pragma once

#include <functional>

#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"

namespace game {

// Runs `action` once after `seconds` of scaled game time (InvokeDelay) or of real time
// (InvokeDelayRealtime). The routine belongs to `owner` and is dropped with it; an empty action
// just waits.
engine::RoutineHandle InvokeDelay(engine::Component& owner, float seconds,
                                  std::function<void()> action);
engine::RoutineHandle InvokeDelayRealtime(engine::Component& owner, float seconds,
                                          std::function<void()> action);

}  // namespace game
