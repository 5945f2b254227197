/*
 * Runs an action after a delay by wrapping it in a coroutine that waits on scaled or real time.
 * The caller gets the routine's handle.
 */
#include "game/ui/delayed_call.h"

#include <utility>

#include "engine/routine/waits.h"

namespace game {

namespace {

// Both parameters are taken by value so that the coroutine frame owns them; references could
// dangle once InvokeDelay has returned.
engine::Routine CallAfterScaled(double seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  if (action) action();
}

engine::Routine CallAfterRealtime(double seconds, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  if (action) action();
}

}  // namespace

engine::RoutineHandle InvokeDelay(engine::Component& owner, float seconds,
                                  std::function<void()> action) {
  return engine::StartRoutine(owner, CallAfterScaled(seconds, std::move(action)));
}

engine::RoutineHandle InvokeDelayRealtime(engine::Component& owner, float seconds,
                                          std::function<void()> action) {
  return engine::StartRoutine(owner, CallAfterRealtime(seconds, std::move(action)));
}

}  // namespace game
