#pragma once

#include <functional>
#include <memory>

namespace game {

class TimerManager;

// A repeating or one-shot timer, ticked by the TimerManager each frame while running. It
// registers with the manager when made (idle) and unregisters when stopped or destroyed.
// `repeatCount` < 0 fires forever; N >= 0 calls the callback N times, and the expiry after the
// last one finishes the timer without calling it. At most one firing per frame: a long frame
// leaves the surplus in elapsed(), so missed firings follow one per frame.
class Timer {
 public:
  Timer(float interval, int repeatCount, std::function<void()> callback, bool useScaledTime);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts from zero when not running; nothing when running.
  void StartTimer();
  // Stops running and keeps the rest (a later StartTimer starts from zero).
  void PauseTimer();
  // Stops running and unregisters from the manager.
  void StopTimer();

  bool isFinished() const { return isFinished_; }
  bool isRunning() const { return isRunning_; }
  float interval() const { return interval_; }
  int fireCount() const { return fireCount_; }
  int repeatCount() const { return repeatCount_; }
  float elapsed() const { return elapsed_; }
  bool useScaledTime() const { return useScaledTime_; }

 private:
  friend class TimerManager;

  bool isFinished_ = false;
  bool isRunning_ = false;
  // Shared, so a callback that destroys its own timer does not destroy itself while it runs.
  std::shared_ptr<const std::function<void()>> callback_;
  float interval_;
  int fireCount_ = 0;
  int repeatCount_;
  float elapsed_ = 0;
  bool useScaledTime_;
  TimerManager* manager_ = nullptr;
};

}  // namespace game
