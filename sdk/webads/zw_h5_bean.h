#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Zw {

// The display options of one web-ad page, handed to the web-ad SDK as one JSON object with these
// 18 keys in this order.
struct ZwH5Bean {
  std::string webUrl;
  std::string h5Title;
  int64_t rewardTime = 0;  // milliseconds
  std::string stayTitle;
  std::string stayContent;
  std::string stayBtnContent;
  int showDoubleDialog = 0;
  int doubleRate = 10;
  std::string doubleTitle;
  std::string doubleContent;
  std::string doubleGiveUpText;
  std::string doubleGoText;
  std::string friendlyName;
  float reward = 0;
  // The device's advertising id; sent to the page, never logged.
  std::string gaId;
  int64_t showCloseBtnTime = 0;  // milliseconds
  int64_t doubleRewardTime = 0;  // milliseconds
  int rewardType = 0;

  // The JSON text the web-ad SDK reads.
  std::string ToJson() const;
};

void to_json(nlohmann::ordered_json& j, const ZwH5Bean& bean);
// The bean as it may be logged: a set advertising id is masked.
nlohmann::ordered_json MaskedForLog(const ZwH5Bean& bean);

}  // namespace Zw
