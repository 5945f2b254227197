#include "sdk/net/account_records.h"

namespace VOQ {

void to_json(nlohmann::ordered_json& j, const LoginRequestBean& r) {
  j = {{"googleAdvertisingId", r.googleAdvertisingId},
       {"oaid", r.oaid},
       {"batId", r.batId},
       {"androidID", r.androidID},
       {"deviceNumber", r.deviceNumber},
       {"channel", r.channel},
       {"country", r.country},
       {"timezone", r.timezone},
       {"idfa", r.idfa},
       {"idfv", r.idfv}};
  WriteBaseMembers(j, r);
}

void to_json(nlohmann::ordered_json& j, const FirebaseNotificationRequestBean& r) {
  j = {{"yndAPPID", r.yndAPPID},       {"fbToken", r.fbToken},   {"delayTime", r.delayTime},
       {"pushContent", r.pushContent}, {"pushData", r.pushData}, {"pushTitle", r.pushTitle},
       {"uniqueID", r.uniqueID}};
  WriteBaseMembers(j, r);
}

void to_json(nlohmann::ordered_json& j, const FirebaseNotificationCancelRequestBean& r) {
  j = {{"fbTaskUniqueID", r.fbTaskUniqueID}};
  WriteBaseMembers(j, r);
}

void to_json(nlohmann::ordered_json& j, const UpdateFirebaseTokenBean& r) {
  j = {{"fbToken", r.fbToken}, {"fbappID", r.fbappID}};
}

void to_json(nlohmann::ordered_json& j, const AfIDRequestBean& r) {
  j = {{"id", r.id}};
}

void to_json(nlohmann::ordered_json& j, const WithdrawRequest& r) {
  j = {{"zichanleixing", r.zichanleixing},
       {"total", r.total},
       {"zhifufangshi", r.zhifufangshi},
       {"shoukuanzhanghao", r.shoukuanzhanghao},
       {"shoukuanren", r.shoukuanren},
       {"tixianleixing", r.tixianleixing},
       {"disanfangzhanghuleixing", r.disanfangzhanghuleixing},
       {"gerenshibiehao", r.gerenshibiehao}};
  WriteBaseMembers(j, r);
}

void to_json(nlohmann::ordered_json& j, const WithddrawRecordRequest& r) {
  j = {{"zichanleixing", r.zichanleixing}, {"tixianleixing", r.tixianleixing}};
  WriteBaseMembers(j, r);
}

void from_json(const nlohmann::json& j, YndLoginResponse& r) {
  ReadJsonMember(j, "assToken", r.assToken);
  ReadJsonMember(j, "userID", r.userID);
  ReadJsonMember(j, "accStatus", r.accStatus);
  ReadJsonMember(j, "userInviteCode", r.userInviteCode);
  ReadJsonMember(j, "registerTime", r.registerTime);
  ReadJsonMember(j, "curTime", r.curTime);
  ReadJsonMember(j, "userCountry", r.userCountry);
  ReadJsonMember(j, "currency", r.currency);
  ReadJsonMember(j, "timeZone", r.timeZone);
  if (const auto it = j.find("extra"); it != j.end() && it->is_object()) r.extra = *it;
}

void from_json(const nlohmann::json& j, YndResponse& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  ReadJsonMember(j, "data", r.data);
}

void from_json(const nlohmann::json& j, WithdrawRecordItemData& r) {
  ReadJsonMember(j, "id", r.id);
  ReadJsonMember(j, "zichanleixing", r.zichanleixing);
  ReadJsonMember(j, "zhifufangshi", r.zhifufangshi);
  ReadJsonMember(j, "total", r.total);
  ReadJsonMember(j, "status", r.status);
  ReadJsonMember(j, "tixianshijian", r.tixianshijian);
}

void from_json(const nlohmann::json& j, Balances& r) {
  ReadJsonMember(j, "id", r.id);
  ReadJsonMember(j, "zichanleixing", r.zichanleixing);
  ReadJsonMember(j, "currency", r.currency);
  ReadJsonMember(j, "total", r.total);
}

void from_json(const nlohmann::json& j, WithdrawRecordData& r) {
  ReadJsonMember(j, "total", r.total);
  ReadJsonMember(j, "list", r.list);
  ReadJsonMember(j, "zhanghuyue", r.zhanghuyue);
}

}  // namespace VOQ
