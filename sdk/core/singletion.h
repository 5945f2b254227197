#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include "sdk/core/delayed_calls.h"

namespace VOQ {

// Lazily created process-wide instance of a plain SDK manager: `class EventStore : public
// Singletion<EventStore>`. T needs a public parameterless constructor. The instance is handed out
// shared, so a caller that still holds it after Dispose keeps a valid object while the next
// getInstance makes a fresh one.
template <class T>
class Singletion {
 public:
  // Creates the instance on first use; safe for concurrent first access.
  static std::shared_ptr<T> getInstance() {
    std::lock_guard lock(mutex_);
    if (!instance_) {
      instance_ = std::make_shared<T>();
      static const bool parkedAtExit = (std::atexit(ParkAtExit), true);
      (void)parkedAtExit;
    }
    return instance_;
  }

  // The instance when one exists, without creating it.
  static std::shared_ptr<T> existingInstance() {
    std::lock_guard lock(mutex_);
    return instance_;
  }

  // Forgets the instance; the next getInstance creates a new one.
  static void Dispose() {
    std::shared_ptr<T> gone;  // released after the lock, so its destructor may use getInstance
    std::lock_guard lock(mutex_);
    gone = std::move(instance_);
  }

  // Calls `act` on the main thread after `time` seconds (whole milliseconds, truncated), never
  // inside this call, and not at all once the game is quitting. Main thread.
  static void Wait(float time, std::function<void()> act) {
    DelayedCalls::Wait(time, std::move(act), "Singletion::Wait");
  }

  // Calls `act` every `time` seconds (whole milliseconds, truncated) on the main thread while it
  // answers true; the first call comes `time` seconds from now. As Wait otherwise.
  static void Repeat(float time, std::function<bool()> act) {
    DelayedCalls::Repeat(time, std::move(act), "Singletion::Repeat");
  }

 private:
  // At process exit the instance is kept alive rather than destroyed: its destructor could
  // otherwise run after statics it uses (the configuration, the cipher, the log) are gone.
  // Managers save their state on pause and quit instead.
  static void ParkAtExit() {
    static auto* parked = new std::shared_ptr<T>();
    *parked = std::move(instance_);
  }

  static inline std::mutex mutex_;
  static inline std::shared_ptr<T> instance_;
};

}  // namespace VOQ
