#pragma once

#include <string>
#include <string_view>

#include "sdk/core/voq_config.h"

namespace VOQ {

// A device id, push token or similar as it may be logged: its first four characters, then the
// mask, so that two log lines can still be matched up without the log giving the value away.
// Short values are masked whole.
inline std::string MaskedIdForLog(std::string_view id) {
  constexpr size_t kShown = 4;
  constexpr size_t kShortest = 12;
  if (id.empty()) return "(empty)";
  if (id.size() < kShortest) return std::string(VOQConfig::kMask);
  return std::string(id.substr(0, kShown)) + std::string(VOQConfig::kMask);
}

}  // namespace VOQ
