#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/net/http_records.h"

namespace VOQ {

struct LoginRequestBean : BaseRequestBean {
  std::string googleAdvertisingId, oaid, batId, androidID, deviceNumber, channel, country, timezone,
      idfa, idfv;
};
struct FirebaseNotificationRequestBean : BaseRequestBean {
  std::string yndAPPID, fbToken;
  float delayTime = 0;
  std::string pushContent, pushData, pushTitle, uniqueID;
};
struct FirebaseNotificationCancelRequestBean : BaseRequestBean {
  std::string fbTaskUniqueID;
};
struct UpdateFirebaseTokenBean {
  std::string fbToken, fbappID;
};
struct AfIDRequestBean {
  std::string id;
};
// A payout request: asset type, amount, payment type, receiving account and name, payout kind,
// external account type and personal id number.
struct WithdrawRequest : BaseRequestBean {
  int zichanleixing = 0;
  double total = 0;
  std::string zhifufangshi, shoukuanzhanghao, shoukuanren;
  int tixianleixing = 0;
  std::string disanfangzhanghuleixing, gerenshibiehao;
};
struct WithddrawRecordRequest : BaseRequestBean {
  int zichanleixing = 0;
  int tixianleixing = 0;
};

void to_json(nlohmann::ordered_json& j, const LoginRequestBean& r);
void to_json(nlohmann::ordered_json& j, const FirebaseNotificationRequestBean& r);
void to_json(nlohmann::ordered_json& j, const FirebaseNotificationCancelRequestBean& r);
void to_json(nlohmann::ordered_json& j, const UpdateFirebaseTokenBean& r);
void to_json(nlohmann::ordered_json& j, const AfIDRequestBean& r);
void to_json(nlohmann::ordered_json& j, const WithdrawRequest& r);
void to_json(nlohmann::ordered_json& j, const WithddrawRecordRequest& r);

// The logged-in user as the login answer describes it.
struct YndLoginResponse {
  std::string assToken, userID;
  int accStatus = 0;
  std::string userInviteCode, registerTime, curTime, userCountry, currency, timeZone;
  nlohmann::json extra = nlohmann::json::object();
};
struct YndResponse : BaseResponseBean {
  YndLoginResponse data;
};

struct WithdrawRecordItemData {
  std::string id;
  int zichanleixing = 0;
  std::string zhifufangshi;
  float total = 0;
  int status = 0;
  std::string tixianshijian;
};
struct Balances {
  std::string id;
  int zichanleixing = 0;
  std::string currency;
  double total = 0;
};
struct WithdrawRecordData {
  float total = 0;
  std::vector<WithdrawRecordItemData> list;
  std::vector<Balances> zhanghuyue;
};

void from_json(const nlohmann::json& j, YndLoginResponse& r);
void from_json(const nlohmann::json& j, YndResponse& r);
void from_json(const nlohmann::json& j, WithdrawRecordItemData& r);
void from_json(const nlohmann::json& j, Balances& r);
void from_json(const nlohmann::json& j, WithdrawRecordData& r);

}  // namespace VOQ
