#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VOQ {

// The remote configuration of one ad unit: its ids, the network it belongs to, the placements it
// serves and the limits its throttle applies. Read from JSON by the member names; a missing key
// leaves the field at its zero value.
class ThrottleConfig {
 public:
  double floor = 0;
  std::string openID;
  std::string appkey;
  std::string videoID;
  std::string insID;
  std::string banID;
  // When not empty, only placements it contains (case-insensitive) may use the unit.
  std::string adSceneStr;
  // When not empty and containing the install's media source (case-insensitive), the unit is
  // refused.
  std::string invalidChannelStr;
  // The networks the throttle watches; kept in step with networkNameStr().
  std::vector<std::string> networkNames;
  std::string extra;
  int illegalClickRate_MinCount = 0;
  int illegalClickRate_MaxRate = 0;
  int illegalMultiClick_MinShowCount = 0;
  int illegalMultiClick_MaxClickCount = 0;
  // Daily show cap; negative means no cap.
  int maxDisplay = 0;
  int showLoading = 0;
  // An exempt unit is never throttled.
  bool isDefault = false;
  int priority = 0;

  // The watched networks as one "#"-joined text.
  const std::string& networkNameStr() const { return networkNameStr_; }
  void SetNetworkNameStr(std::string_view text);

  // Rule texts "<a>#<b>" of two decimal integers. Throws std::invalid_argument for fewer than two
  // parts or a part that is not an integer.
  void SetIllegalClickRate(std::string_view rule);
  void SetIllegalMultiClick(std::string_view rule);

 private:
  std::string networkNameStr_;
};

// Throws nlohmann::json::exception for a member of the wrong type and std::invalid_argument for
// a malformed rule text.
void from_json(const nlohmann::json& j, ThrottleConfig& config);

// A unit list; nullopt (logged) when it is not an array or any unit does not read, so a malformed
// list builds no adapter at all.
std::optional<std::vector<ThrottleConfig>> ReadThrottleConfigList(const nlohmann::json& list);

}  // namespace VOQ
