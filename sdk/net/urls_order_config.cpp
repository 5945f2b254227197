/*
 * Compares country names without regard to case and moves a page order to and from JSON. AdLimit
 * uses SameCountry for its own country rule too.
 */
#include "sdk/net/urls_order_config.h"

#include <algorithm>
#include <cctype>

namespace VOQ {
bool SameCountry(std::string_view a, std::string_view b) {
  // The characters go in as unsigned char because std::tolower is undefined for negative values.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool UrlsOrderConfig::ContainsName(std::string_view country) const {
  if (sortType.empty()) return true;
  std::string_view rest = sortType;
  while (true) {
    const size_t comma = rest.find(',');
    // For "US,br" and "BR" the first pass compares "US", the second "br".
    if (SameCountry(rest.substr(0, comma), country)) return true;
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

void to_json(nlohmann::json& j, const UrlsOrderConfig& v) {
  j = nlohmann::json{{"sortType", v.sortType}, {"sortOrder", v.sortOrder}};
}

void from_json(const nlohmann::json& j, UrlsOrderConfig& v) {
  if (const auto it = j.find("sortType"); it != j.end() && !it->is_null()) it->get_to(v.sortType);
  if (const auto it = j.find("sortOrder"); it != j.end() && !it->is_null()) it->get_to(v.sortOrder);
}

}  // namespace VOQ
