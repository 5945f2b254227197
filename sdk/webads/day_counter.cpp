/*
 * Keeps a daily count by storing the day's stamp beside it, so no separate reset is needed at
 * midnight. Add goes through Get first, which discards another day's count, and then through Set.
 */
#include "sdk/webads/day_counter.h"

#include <charconv>
#include <string>

#include "engine/prefs/prefs.h"
#include "sdk/webads/web_ad_clock.h"

namespace VOQ {

int DayCounter::Get(std::string_view key) {
  const std::string stored = engine::PlayerPrefs().GetString(key);
  const std::string today = WebAdClock::DayStamp();
  const size_t separator = stored.find(kSeparator);
  if (separator != std::string::npos && std::string_view(stored).substr(0, separator) == today) {
    const char* first = stored.data() + separator + 1;
    const char* last = stored.data() + stored.size();
    int count = 0;
    const auto [end, error] = std::from_chars(first, last, count);
    // The digits must run to the end of the text; "3x" after the separator counts as damaged and
    // falls through to the reset.
    if (error == std::errc() && end == last) return count;
  }
  Set(key, 0);
  return 0;
}

void DayCounter::Set(std::string_view key, int count) {
  engine::PlayerPrefs().SetString(key, WebAdClock::DayStamp() + kSeparator + std::to_string(count));
}

void DayCounter::Add(std::string_view key) {
  Set(key, Get(key) + 1);
}

}  // namespace VOQ
