#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace VOQ {

// Calls actions on the main thread once a delay of real (unscaled) time has passed, never inside
// the call that scheduled them: a zero delay runs on the next frame. Lives on a persistent object
// of its world; pending calls are dropped with it, and none runs once the world is quitting.
class DelayedCalls final : public engine::Component {
 public:
  // The current world's runner, created on first use. Main thread.
  static DelayedCalls& ForCurrentWorld();

  void After(double seconds, std::function<void()> action);
  // Calls `action` every `seconds` (the first time `seconds` from now) for as long as it answers
  // true. The action is kept from run to run, so a repeating call costs no allocation once made.
  void Every(double seconds, std::function<bool()> action);
  size_t pendingCount() const { return pending_.size(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Call {
    double due;      // unscaled time at which it may run
    uint64_t frame;  // the frame that scheduled it: it runs on a later one
    uint64_t order;  // ties on `due` run in scheduling order
    std::function<void()> action;
    // A repeating call: run every `period` seconds while it answers true.
    std::function<bool()> repeat;
    double period = 0;
  };

  std::vector<Call> pending_;
  std::vector<Call> running_;  // reused each frame
  uint64_t nextOrder_ = 0;
};

}  // namespace VOQ
