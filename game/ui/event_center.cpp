/*
 * Hands out one function-local static dispatcher, shared by all EventCenter calls.
 */
#include "game/ui/event_center.h"

namespace game {

EventDispatcher& EventCenter::Dispatcher() {
  static EventDispatcher dispatcher;
  return dispatcher;
}

}  // namespace game
