#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "sdk/webads/ad_scene.h"
#include "sdk/webads/h5_txt_config.h"
#include "sdk/webads/h5_url_config.h"

namespace VOQ {

// The web-ad waterfall as one remote module holds it: every page, the page texts and the scenes
// with their page orders.
struct WaterfallH5Config {
  std::vector<H5UrlConfig> urls;
  std::vector<H5TxtConfig> txt;
  std::vector<AdScene> adScenes;

  // The configuration of a JSON text; nullopt when the text is not JSON or a member does not
  // read (wrong type, a malformed hour-window text).
  static std::optional<WaterfallH5Config> Parse(std::string_view text);
};

void to_json(nlohmann::json& j, const WaterfallH5Config& v);
// Missing or null members keep their defaults; throws on a member that does not read.
void from_json(const nlohmann::json& j, WaterfallH5Config& v);

}  // namespace VOQ
