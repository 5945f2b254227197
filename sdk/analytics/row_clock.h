#pragma once

#include <chrono>
#include <optional>

#include "sdk/core/utils.h"

namespace VOQ {

// The time of the rows' time columns: Utils::ConvertTimeToUtc(local, 8), with the C library's
// zone rules consulted once per local minute rather than for every row (zones change their
// offset on whole minutes only). One thread.
class RowClock {
 public:
  static constexpr double kRowZoneHours = 8;

  Utils::UtcTime RowTime(Utils::LocalTime local);

 private:
  std::optional<Utils::LocalTime> minute_;
  std::chrono::microseconds shift_{};  // row time minus local time in that minute
};

}  // namespace VOQ
