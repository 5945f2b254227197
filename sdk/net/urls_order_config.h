#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace VOQ {

// The order in which web-ad pages are tried for a group of countries.
struct UrlsOrderConfig {
  std::string sortType;        // comma-separated country names; empty for every country
  std::vector<int> sortOrder;  // page ids in the order to try them

  // True when sortType is empty; otherwise whether one of its comma-separated names equals
  // `country`, both compared in lower case, without trimming spaces.
  bool ContainsName(std::string_view country) const;
};

// Whether two country names are the same, ignoring the case of ASCII letters.
bool SameCountry(std::string_view a, std::string_view b);

void to_json(nlohmann::json& j, const UrlsOrderConfig& v);
// Missing or null members keep their defaults.
void from_json(const nlohmann::json& j, UrlsOrderConfig& v);

}  // namespace VOQ
