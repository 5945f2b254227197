/*
 * Converts local times by adding a cached shift, worked out again when the minute differs from the
 * last one.
 */
#include "sdk/analytics/row_clock.h"

namespace VOQ {

Utils::UtcTime RowClock::RowTime(Utils::LocalTime local) {
  const Utils::LocalTime minute = std::chrono::floor<std::chrono::minutes>(local);
  if (minute_ != minute) {
    shift_ = Utils::ConvertTimeToUtc(minute, kRowZoneHours).time_since_epoch() -
             minute.time_since_epoch();
    minute_ = minute;
  }
  // Seconds and fractions carry over unchanged.
  return Utils::UtcTime(local.time_since_epoch() + shift_);
}

}  // namespace VOQ
