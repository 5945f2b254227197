/*
 * Ticks the registered timers and calls back those that reach their interval. The list holds plain
 * pointers it does not own: timers add themselves when constructed and take themselves out when
 * stopped, and manager_ points back for as long as they are listed. Callbacks run in mid-walk, so
 * the walk allows for the list changing under it.
 */
#include "game/ui/timer_manager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/log.h"
#include "game/ui/timer.h"

namespace game {

void TimerManager::AddTimer(Timer& timer) {
  if (std::find(timers_.begin(), timers_.end(), &timer) != timers_.end()) return;
  timers_.push_back(&timer);
  timer.manager_ = this;
}

void TimerManager::RemoveTimer(const Timer& timer) {
  const auto it = std::find(timers_.begin(), timers_.end(), &timer);
  if (it == timers_.end()) return;
  (*it)->manager_ = nullptr;
  if (walking_) {
    *it = nullptr;
    holes_ = true;
  } else {
    timers_.erase(it);
  }
}

size_t TimerManager::TimerCount() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return t != nullptr; }));
}

void TimerManager::Update() {
  if (timers_.empty()) return;
  const double scaledStep = world().time().deltaTime;
  const double realStep = world().time().unscaledDeltaTime;
  walking_ = true;
  try {
    // Walks by index because a callback may create a timer and make the vector reallocate; the
    // size is read afresh each round.
    for (size_t i = 0; i < timers_.size(); ++i) {
      Timer* timer = timers_[i];
      if (!timer || !timer->isRunning_) continue;
      timer->elapsed_ += static_cast<float>(timer->useScaledTime_ ? scaledStep : realStep);
      if (timer->elapsed_ < timer->interval_) continue;
      ++timer->fireCount_;
      // With a repeatCount of 2, expiries 1 and 2 call back and the third, at fireCount 3, only
      // finishes the timer.
      if (timer->repeatCount_ >= 0 && timer->fireCount_ > timer->repeatCount_) {
        timer->isFinished_ = true;
        timer->isRunning_ = false;
        continue;
      }
      const std::shared_ptr<const std::function<void()>> callback = timer->callback_;
      if (*callback) (*callback)();
      // The callback may have stopped or destroyed its timer: its slot then no longer holds it.
      if (timers_[i] == timer) timer->elapsed_ -= timer->interval_;
    }
  } catch (const std::exception& e) {
    engine::LogError(std::string("TimerManager: a timer callback threw: ") + e.what());
  } catch (...) {
    engine::LogError("TimerManager: a timer callback threw");
  }
  // Reached after a throw too, so a walk cut short still closes its holes.
  walking_ = false;
  if (holes_) {
    std::erase(timers_, nullptr);
    holes_ = false;
  }
}

void TimerManager::OnDestroy() {
  // A timer may outlive the manager; with its back pointer cleared, its StopTimer does not reach
  // here.
  for (Timer* timer : timers_)
    if (timer) timer->manager_ = nullptr;
  timers_.clear();
  BehaviourSingleton<TimerManager>::OnDestroy();
}

}  // namespace game
