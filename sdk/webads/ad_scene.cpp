/*
 * Moves an ad scene to and from JSON under the same four member names; the page orders go through
 * UrlsOrderConfig's converters, and a member of the wrong type throws.
 */
#include "sdk/webads/ad_scene.h"

#include "sdk/webads/json_member.h"

namespace VOQ {

void to_json(nlohmann::json& j, const AdScene& v) {
  j = nlohmann::json{{"adScene", v.adScene},
                     {"urlsOrder", v.urlsOrder},
                     {"showAdType", v.showAdType},
                     {"rewardType", v.rewardType}};
}

void from_json(const nlohmann::json& j, AdScene& v) {
  ReadMember(j, "adScene", v.adScene);
  ReadMember(j, "urlsOrder", v.urlsOrder);
  ReadMember(j, "showAdType", v.showAdType);
  ReadMember(j, "rewardType", v.rewardType);
}

}  // namespace VOQ
