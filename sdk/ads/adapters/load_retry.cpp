#include "sdk/ads/adapters/load_retry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "sdk/core/delayed_calls.h"
#include "sdk/core/voq_log.h"

namespace VOQ {

double LoadRetry::DelaySeconds(int failures) {
  return static_cast<double>(1 << std::clamp(failures, 0, kMaxExponent));
}

void LoadRetry::Schedule(std::weak_ptr<const void> owner, std::string_view label,
                         std::string_view unitId, std::function<void()> reload) {
  ++failures_;
  const double delay = DelaySeconds(failures_);
  VOQLog::Log(std::string(label) + " unit " + std::string(unitId) + " loads again in " +
              std::to_string(static_cast<int>(delay)) + " s");
  const uint64_t retry = ++scheduled_;
  waiting_ = retry;
  // This object lives as long as its owner: the owner is checked before it is read.
  DelayedCalls::Wait(
      static_cast<float>(delay),
      [this, owner = std::move(owner), retry, reload = std::move(reload)] {
        const std::shared_ptr<const void> alive = owner.lock();  // held while it reloads
        if (alive && waiting_ == retry) reload();
      },
      label);
}

}  // namespace VOQ
