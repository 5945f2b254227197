#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace VOQ {

// The texts a web-ad page and its dialogs show, for the languages or countries in `code`.
struct H5TxtConfig {
  // Comma-separated codes, compared exactly.
  std::string code;
  std::string h5Title;
  std::string stayTitle;
  std::string stayContent;
  std::string stayBtnContent;
  std::string doubleTitle;
  std::string doubleContent;
  std::string doubleGiveUpText;
  std::string doubleGoText;

  // Whether one of the comma-separated codes equals `name` (case-sensitive).
  bool Serves(std::string_view name) const;
};

void to_json(nlohmann::json& j, const H5TxtConfig& v);
// Missing or null members keep their defaults.
void from_json(const nlohmann::json& j, H5TxtConfig& v);

}  // namespace VOQ
