/*
 * Builds the game-configuration and strategy requests from device, attribution and SDK
 * configuration values, posts them through the shared pipeline and hands the resulting entry lists
 * to the caller. Init sets the base URL and headers the requests use, so it has to run before a
 * fetch. Each fetch ends in a lambda holding its own copies of the codes and the callback, because
 * the answer can arrive after the call has returned.
 */
#include "sdk/net/config_services.h"

#include <cstdio>

#include "sdk/core/voq_config.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/net/attribution_facts.h"
#include "sdk/net/http_wire.h"

namespace VOQ {

void to_json(nlohmann::ordered_json& j, const GameConfigRequestBean& r) {
  j = {{"pVersionName", r.pVersionName},
       {"channel", r.channel},
       {"bizCode", r.bizCode},
       {"site_id", r.site_id}};
  // The assignment above replaces the whole object, so the base members have to be written after
  // it or they would be lost.
  WriteBaseMembers(j, r);
}

void to_json(nlohmann::ordered_json& j, const OrbRequestBean& r) {
  j = {{"bizCode", r.bizCode},
       {"goID", r.goID},
       {"anID", r.anID},
       {"o", r.o},
       {"i", r.i},
       {"idfa", r.idfa},
       {"idfv", r.idfv},
       {"packageName", r.packageName},
       {"sdkVersion", r.sdkVersion},
       {"pdVersionName", r.pdVersionName},
       {"pdVersionCode", r.pdVersionCode},
       {"country", r.country},
       {"pinpai", r.pinpai},
       {"model", r.model},
       {"yuyan", r.yuyan},
       {"extra", r.extra}};
  WriteBaseMembers(j, r);
}

void from_json(const nlohmann::json& j, GameConfigResponse& r) {
  // The cast selects the overload for the shared envelope; without it this function would call
  // itself.
  from_json(j, static_cast<BaseResponseBean&>(r));
  if (const auto data = j.find("data"); data != j.end() && data->is_object())
    ReadJsonMember(*data, "list", r.list);
}

void from_json(const nlohmann::json& j, OrbResponseBean& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  // An absent, null or non-array data leaves the optional empty, while [] yields an empty vector.
  // Fetch reports the first as a failure and the second as a success.
  if (const auto data = j.find("data"); data != j.end() && data->is_array())
    r.data = data->get<std::vector<OrbData>>();
}

void HttpGame::Init() {
  SetUp(VOQConfig::ServerUrl(), /*withAppVersion=*/true);
  mutableHeaders().Set(wire::kGameExtraHeader, "");
}

void HttpGame::FetchConfig(const std::string& bizCodes, OnGameConfigCompleted done) {
  GameConfigRequestBean bean;
  bean.channel = AttributionFacts::Current().channel;
  bean.pVersionName = VOQDeviceMgr::Instance().VersionName();
  bean.bizCode = bizCodes;
  bean.site_id = AttributionFacts::Current().siteId;
  bean.method = wire::kGameConfigApi;
  bean.marker = wire::kMarkerValue;
  StartRequest<GameConfigResponse>(
      Serialised(bean), BodyKind::Record, std::string(wire::kGameConfigApi),
      [bizCodes, done = std::move(done)](bool success, const GameConfigResponse& response) {
        if (!done) return;
        // An answer without a data object and one with {"list": []} both leave the list empty, so
        // both end as failures even though the business code was 0.
        if (success && !response.list.empty()) return done(true, response.list);
        if (success) VOQLog::LogError("game config " + bizCodes + ": no entries");
        done(false, {});
      },
      "POST");
}

void HttpStrategy::Init() {
  SetUp(VOQConfig::ServerUrl(), /*withAppVersion=*/false);
}

nlohmann::ordered_json HttpStrategy::ExtraProfile(const std::optional<StrategyUserFacts>& user) {
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  nlohmann::ordered_json extra = {{"isVpn", device.isVpn()},
                                  {"isRoot", device.isRoot()},
                                  {"isProxy", device.isNetAgency()},
                                  {"isSimulator", false},
                                  {"gaid", device.gaid()},
                                  {"channel", AttributionFacts::Current().channel},
                                  {"versionCode", device.VersionCode()},
                                  {"versionName", device.VersionName()}};
  // Without a user record the three members are left out altogether instead of being sent as
  // zeros.
  if (user) {
    char stamp[32];
    // Prints the double as a whole number without an exponent, so 1700000000000.0 becomes
    // 1700000000000. The member is sent as a JSON string, unlike the two integers after it.
    std::snprintf(stamp, sizeof(stamp), "%.0f", user->createTimeStamp);
    extra["createTimeStamp"] = stamp;
    extra["registerDays"] = user->registerDays;
    extra["activeDays"] = user->activeDays;
  }
  return extra;
}

void HttpStrategy::Fetch(const std::string& bizCodes, OnStrategyCompleted done) {
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  OrbRequestBean bean;
  bean.bizCode = bizCodes;
  bean.goID = device.gaid();
  bean.o = device.oaid();
  bean.anID = device.androidId();
  bean.idfa = device.idfa();
  bean.idfv = device.idfv();
  bean.packageName = device.pkgName();
  bean.sdkVersion = VOQConfig::SDKVersionCode;
  bean.pdVersionCode = device.VersionCode();
  bean.pdVersionName = device.VersionName();
  bean.country = device.country();
  bean.pinpai = device.brand();
  bean.i = device.imei();
  bean.model = device.deviceModel();
  bean.yuyan = device.language();
  // UserFacts is read at the moment of the call, so a fetch made before the start-up has set it
  // sends a profile without the user members.
  bean.extra = ExtraProfile(UserFacts);
  bean.method = wire::kStrategyApi;
  bean.marker = wire::kMarkerValue;
  StartRequest<OrbResponseBean>(
      Serialised(bean), BodyKind::Record, std::string(wire::kStrategyApi),
      [bizCodes, done = std::move(done)](bool success, const OrbResponseBean& response) {
        if (!done) return;
        if (success && response.data) return done(true, *response.data);
        if (success) VOQLog::LogError("strategy " + bizCodes + ": no list");
        done(false, {});
      },
      "POST");
}

}  // namespace VOQ
