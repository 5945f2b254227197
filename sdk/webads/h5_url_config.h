#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/webads/ad_limit.h"

namespace VOQ {

// One web-ad page: its id, name, address, limit rules by country and display timings (seconds).
struct H5UrlConfig {
  int id = 0;
  std::string friendlyName;
  std::string url;
  // The first rule that serves the user's country decides; an empty list never shows the page.
  std::vector<AdLimit> activityTimes;
  // When true the page is not shown on a device without an advertising id.
  bool closeWithoutGAID = false;
  int rewardTime = 0;
  int showCloseBtnTime = 0;
  int showDoubleDialog = 0;
  int doubleRate = 0;
  int doubleRewardTime = 0;
};

void to_json(nlohmann::json& j, const H5UrlConfig& v);
// Missing or null members keep their defaults.
void from_json(const nlohmann::json& j, H5UrlConfig& v);

}  // namespace VOQ
