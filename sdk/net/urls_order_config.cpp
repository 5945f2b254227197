#include "sdk/net/urls_order_config.h"

#include <algorithm>
#include <cctype>

namespace VOQ {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool UrlsOrderConfig::ContainsName(std::string_view country) const {
  if (sortType.empty()) return true;
  const std::string wanted = Lower(country);
  const std::string names = Lower(sortType);
  std::string_view rest = names;
  while (true) {
    const size_t comma = rest.find(',');
    if (rest.substr(0, comma) == wanted) return true;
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
