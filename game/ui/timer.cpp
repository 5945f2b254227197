/*
 * Keeps one timer's run state and its tie to the manager; TimerManager::Update does the ticking
 * and writes the same fields.
 */
#include "game/ui/timer.h"

#include <utility>

#include "game/ui/timer_manager.h"

namespace game {

Timer::Timer(float interval, int repeatCount, std::function<void()> callback, bool useScaledTime)
    : callback_(std::make_shared<const std::function<void()>>(std::move(callback))),
      interval_(interval),
      repeatCount_(repeatCount),
      useScaledTime_(useScaledTime) {
  if (TimerManager* manager = TimerManager::Instance()) manager->AddTimer(*this);
}

Timer::~Timer() {
  StopTimer();
}

void Timer::StartTimer() {
  if (isRunning_) return;
  elapsed_ = 0;
  isFinished_ = false;
  fireCount_ = 0;
  isRunning_ = true;
}

void Timer::PauseTimer() {
  isRunning_ = false;
}

void Timer::StopTimer() {
  isRunning_ = false;
  // RemoveTimer clears manager_, so the destructor's call after an explicit stop finds nothing to
  // do.
  if (manager_) manager_->RemoveTimer(*this);
}

}  // namespace game
