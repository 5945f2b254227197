#pragma once

#include <string_view>

namespace VOQ {

// A count that starts again every day, stored as the text "<day stamp>|<count>" under one
// preference key (WebAdClock's day). Main thread.
class DayCounter {
 public:
  static constexpr char kSeparator = '|';

  // Today's count. The first read of a new day (or of a key never written, or of a damaged
  // entry) stores today's stamp with 0 and answers 0.
  static int Get(std::string_view key);
  // Stores `count` as today's.
  static void Set(std::string_view key, int count);
  // Today's count plus one (one on a new day).
  static void Add(std::string_view key);
};

}  // namespace VOQ
