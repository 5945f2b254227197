#include "app/tap_schedule.h"

#include <algorithm>

namespace app {

TapSchedule::TapSchedule(std::vector<ScriptedTap> taps) : taps_(std::move(taps)) {
  std::stable_sort(taps_.begin(), taps_.end(), [](const ScriptedTap& a, const ScriptedTap& b) {
    return a.seconds < b.seconds;
  });
}

void TapSchedule::InjectDue(double seconds, engine::InputSystem& input) {
  // The same slack as the run limit, so a tap at 0.5 s lands on the frame that starts then.
  constexpr double kSlack = 1e-9;
  for (; next_ < taps_.size() && taps_[next_].seconds <= seconds + kSlack; ++next_)
    input.InjectTap(taps_[next_].position.x, taps_[next_].position.y);
}

}  // namespace app
