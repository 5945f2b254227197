#pragma once

#include <cstdint>

#include "game/ui/event_dispatcher.h"

namespace game {

// The process-wide event bus: one EventDispatcher, made on first use and kept for the
// process. See EventDispatcher for the rules.
class EventCenter {
 public:
  static EventDispatcher& Dispatcher();

  template <class... Args>
  static void AddListener(int32_t id, const VOQ::Delegate<Args...>& listener) {
    Dispatcher().AddListener(id, listener);
  }
  template <auto Method, class T>
  static void AddListener(int32_t id, T* target) {
    Dispatcher().AddListener<Method>(id, target);
  }
  template <class... Args>
  static void RemoveListener(int32_t id, const VOQ::Delegate<Args...>& listener) {
    Dispatcher().RemoveListener(id, listener);
  }
  template <auto Method, class T>
  static void RemoveListener(int32_t id, T* target) {
    Dispatcher().RemoveListener<Method>(id, target);
  }
  template <class... Args>
  static void TriggerEvent(int32_t id, Args... args) {
    Dispatcher().TriggerEvent<Args...>(id, args...);
  }
};

}  // namespace game
