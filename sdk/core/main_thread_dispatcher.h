#pragma once

#include <cstddef>
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace VOQ {

// Moves work from the threads on which ad networks call back onto the game's main thread.
//
// The queue is process-wide and outlives every dispatcher: an action posted before any dispatcher
// exists waits until one does. Every live dispatcher drains the queue once per frame in the
// world's Update phase, the step that runs right after the behaviours' own Update: posted
// callbacks land where a behaviour's frame update would run them, and their effects are visible
// to the routines, tweens and rendering of that same frame.
//
// Actions run while the queue's lock is held. An action that posts from the main thread re-enters
// the lock and its new action runs in the same drain; other threads that post wait until the
// drain ends. An action that throws ends the drain (the failure is logged) and the actions after
// it run at the next frame.
class MainThreadDispatcher final : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The most recently created dispatcher that is still alive, or null. Any thread.
  static MainThreadDispatcher* Instance();
  // Appends to the queue. Any thread. A null action is dropped when its turn comes.
  static void Enqueue(Action action);
  // Actions waiting for the next drain. Any thread.
  static size_t PendingCount();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void Drain();

  engine::World::HookId hook_ = 0;
};

}  // namespace VOQ
