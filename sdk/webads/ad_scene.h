#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/net/urls_order_config.h"

namespace VOQ {

// One ad scene of the web-ad configuration: its placement name, the page orders per country
// group, what to show when no page is available and the reward type passed to the page.
struct AdScene {
  // What the web-ad manager shows when no page of the scene is eligible.
  static constexpr int kFallbackInterstitial = 0;
  static constexpr int kFallbackVideo = 1;

  std::string adScene;
  std::vector<UrlsOrderConfig> urlsOrder;
  int showAdType = 0;
  int rewardType = 0;
};

void to_json(nlohmann::json& j, const AdScene& v);
// Missing or null members keep their defaults.
void from_json(const nlohmann::json& j, AdScene& v);

}  // namespace VOQ
