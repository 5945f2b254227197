#pragma once

#include <vector>

#include "game/ui/behaviour_singleton.h"

namespace game {

class Timer;

// Ticks every registered, running timer once per frame, in registration order, on the frame's
// scaled or real time step. Lives on the object "TimerManager", made on first use and kept
// across scene loads. A callback that throws ends the frame's walk: its timer keeps its elapsed
// time and the timers after it wait for the next frame; the exception is logged.
class TimerManager : public BehaviourSingleton<TimerManager> {
 public:
  // Appends unless already registered.
  void AddTimer(Timer& timer);
  void RemoveTimer(const Timer& timer);
  size_t TimerCount() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // Removal during a walk leaves a hole, closed once the walk is over, so no timer is skipped.
  std::vector<Timer*> timers_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace game
