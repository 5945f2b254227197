#include "sdk/core/voq_user_info.h"

#include "sdk/core/voq_config.h"

namespace VOQ {

void to_json(nlohmann::ordered_json& j, const VOQUserInfo& user) {
  j = nlohmann::ordered_json{{"Uk", user.Uk},
                             {"ActiveDays", user.ActiveDays},
                             {"RegisterDays", user.RegisterDays},
                             {"ServerTimeStamp", user.ServerTimeStamp},
                             {"Now", user.Now},
                             {"Country", user.Country},
                             {"CreateTimeStamp", user.CreateTimeStamp},
                             {"InviteCode", user.InviteCode},
                             {"Channel", user.Channel}};
}

nlohmann::ordered_json MaskedForLog(const VOQUserInfo& user) {
  nlohmann::ordered_json j = user;
  // An empty value stays visible as empty: it tells that the login did not fill it.
  for (const char* secret : {"Uk", "InviteCode"})
    if (!j[secret].get_ref<const std::string&>().empty()) j[secret] = VOQConfig::kMask;
  return j;
}

}  // namespace VOQ
