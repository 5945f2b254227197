#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace VOQ {

// The SDK's one way to call later: actions run on the main thread once a delay of real (unscaled)
// time has passed, never inside the call that scheduled them (a zero delay runs on the next
// frame). The runner lives on a persistent object of the current world, made on first use;
// pending calls are dropped with it, and none runs once the world is quitting. Singletion's Wait
// and Repeat are these.
class DelayedCalls final : public engine::Component {
 public:
  // Calls `action` after `seconds` (whole milliseconds, truncated). With no world running the
  // action is dropped with an error naming `caller`. Main thread.
  static void Wait(float seconds, std::function<void()> action, std::string_view caller);
  // Calls `action` every `seconds` (whole milliseconds, truncated; the first time `seconds` from
  // now) for as long as it answers true. The action is kept from run to run, so a repeating call
  // costs no allocation once made. As Wait otherwise.
  static void Repeat(float seconds, std::function<bool()> action, std::string_view caller);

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

  // The current world's runner, made on first use; null (logged) when no world runs.
  static DelayedCalls* OfCurrentWorld(std::string_view caller);
  void After(double seconds, std::function<void()> action);
  void Every(double seconds, std::function<bool()> action);

  std::vector<Call> pending_;
  std::vector<Call> running_;  // reused each frame
  uint64_t nextOrder_ = 0;
};

}  // namespace VOQ
