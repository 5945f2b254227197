#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace VOQ {

// One limit rule of a web-ad page: the country it serves, its count limits and hour windows.
struct AdLimit {
  // Marks a count limit as switched off; any other value, 0 included, is a cap.
  static constexpr int kUnlimited = -1;

  // One country, compared ignoring case; empty serves every country.
  std::string country;
  // Hour windows [from, to) of server time, each {from, to}.
  std::vector<std::vector<int>> hourRanges;
  int dailyH5Limit = 0;
  int lifeTimeH5Limit = 0;

  // Replaces the hour windows from a text "9#12&18#22"; an empty text leaves them as they are.
  // Throws std::invalid_argument for a piece that is not an integer or a part without exactly
  // two pieces.
  void SetRangeStr(std::string_view text);

  // Whether the rule serves `country`; a refusal is logged with the page id.
  bool IsNameAllowed(int id, std::string_view country) const;
  // Whether page `id` may open once more now: its day and lifetime counts below the limits and
  // the server hour inside one of the windows. Both limits off allow it whatever the hour.
  bool IsWithinLimits(int id) const;
};

void to_json(nlohmann::json& j, const AdLimit& v);
// Missing or null members keep their defaults; "rangeStr" goes through SetRangeStr.
void from_json(const nlohmann::json& j, AdLimit& v);

}  // namespace VOQ
