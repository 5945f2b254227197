#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace VOQ {

// The logged-in user, as the start-up chain fills it from the login answer. A new record has
// every text empty and every number 0.
struct VOQUserInfo {
  std::string Uk;
  int ActiveDays = 0;
  int RegisterDays = 0;
  double ServerTimeStamp = 0;
  std::string Now;
  std::string Country;
  double CreateTimeStamp = 0;
  std::string InviteCode;
  std::string Channel;
};

// The start-up's completion: (success, the user record; null when the SDK did not start).
using OnInitCompleted = std::function<void(bool success, const VOQUserInfo* userinfo)>;

void to_json(nlohmann::ordered_json& j, const VOQUserInfo& user);
// The record as it may be logged: the user key and the invite code are masked.
nlohmann::ordered_json MaskedForLog(const VOQUserInfo& user);

}  // namespace VOQ
