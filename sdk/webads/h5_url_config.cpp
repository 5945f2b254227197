/*
 * Moves a web-ad page to and from JSON under the same member names, with the nested limit rules
 * handled by AdLimit's converters.
 */
#include "sdk/webads/h5_url_config.h"

#include "sdk/webads/json_member.h"

namespace VOQ {

void to_json(nlohmann::json& j, const H5UrlConfig& v) {
  j = nlohmann::json{{"id", v.id},
                     {"friendlyName", v.friendlyName},
                     {"url", v.url},
                     {"activityTimes", v.activityTimes},
                     {"closeWithoutGAID", v.closeWithoutGAID},
                     {"rewardTime", v.rewardTime},
                     {"showCloseBtnTime", v.showCloseBtnTime},
                     {"showDoubleDialog", v.showDoubleDialog},
                     {"doubleRate", v.doubleRate},
                     {"doubleRewardTime", v.doubleRewardTime}};
}

void from_json(const nlohmann::json& j, H5UrlConfig& v) {
  ReadMember(j, "id", v.id);
  ReadMember(j, "friendlyName", v.friendlyName);
  ReadMember(j, "url", v.url);
  // Each rule's hour-window text is parsed here, so a malformed one throws std::invalid_argument
  // out of this function. The rules keep their order in the list, which matters because the first
  // one serving the country decides.
  ReadMember(j, "activityTimes", v.activityTimes);
  ReadMember(j, "closeWithoutGAID", v.closeWithoutGAID);
  ReadMember(j, "rewardTime", v.rewardTime);
  ReadMember(j, "showCloseBtnTime", v.showCloseBtnTime);
  ReadMember(j, "showDoubleDialog", v.showDoubleDialog);
  ReadMember(j, "doubleRate", v.doubleRate);
  ReadMember(j, "doubleRewardTime", v.doubleRewardTime);
}

}  // namespace VOQ
