#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace VOQ {

// The back-off of a unit's failed loads: after the n-th failure in a row the unit loads again in
// 2^n seconds (at most 2^kMaxExponent). A load that starts drops the reload still waiting, and a
// fill starts the count again.
class LoadRetry {
 public:
  static constexpr int kMaxExponent = 6;

  static double DelaySeconds(int failures);

  // Counts a failed load of `unitId` (logged under `label`) and calls `reload` after its delay,
  // unless `owner` is gone by then, a load started or another retry was scheduled meanwhile.
  void Schedule(std::weak_ptr<const void> owner, std::string_view label, std::string_view unitId,
                std::function<void()> reload);
  void LoadStarted() { waiting_ = 0; }
  void Filled() { failures_ = 0; }
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
  // The number the waiting reload runs under; 0: none waits.
  uint64_t waiting_ = 0;
  uint64_t scheduled_ = 0;
};

}  // namespace VOQ
