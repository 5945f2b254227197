#include "sdk/analytics/appsflyer_conversion.h"

#include <map>
#include <nlohmann/json.hpp>

namespace VOQ {
namespace {

using Json = nlohmann::json;

std::map<std::string, std::string, std::less<>> TextMap(const Json& object) {
  std::map<std::string, std::string, std::less<>> map;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string())
      map[key] = value.get<std::string>();
    else if (!value.is_null())
      map[key] = value.dump();
    else
      map[key] = "";
  }
  return map;
}

std::string ValueOf(const std::map<std::string, std::string, std::less<>>& map,
                    std::string_view key) {
  const auto found = map.find(key);
  return found == map.end() ? std::string() : found->second;
}

std::string TextMember(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

bool IsInitial(AFConversionInfo& info) {
  if (info.channel.empty()) info.channel = AFConversionKeys::kDefaultChannel;
  return info.channel == AFConversionKeys::kDefaultChannel;
}

AFConversionInfo ConversionInfoFromData(std::string_view data) {
  using K = AFConversionKeys;
  AFConversionInfo info;
  info.success = true;
  info.conversionData = std::string(data);
  const Json parsed = Json::parse(data, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return info;
  const auto map = TextMap(parsed);

  if (map.contains(K::kMediaSource)) {
    info.channel = ValueOf(map, K::kMediaSource);
    if (info.channel.empty())
      info.channel =
          ValueOf(map, K::kStatus) == K::kOrganicStatus ? K::kOrganicChannel : K::kUnknownChannel;
    info.agency = ValueOf(map, K::kAgency);
    if (info.agency.empty()) info.agency = K::kNoAgency;
    info.siteId = ValueOf(map, K::kSiteId);
    if (info.channel == K::kDetailedSource) info.channelDetail = ValueOf(map, K::kChannelDetail);
  } else {
    info.channel = ValueOf(map, K::kAlternativeChannel);
  }
  return info;
}

std::string ConversionInfoToJson(const AFConversionInfo& info) {
  const nlohmann::ordered_json object = {{"success", info.success},
                                         {"message", info.message},
                                         {"conversionData", info.conversionData},
                                         {"channel", info.channel},
                                         {"agency", info.agency},
                                         {"siteId", info.siteId},
                                         {"channelDetail", info.channelDetail}};
  return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<AFConversionInfo> ConversionInfoFromJson(std::string_view json) {
  const Json object = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return std::nullopt;
  AFConversionInfo info;
  const auto success = object.find("success");
  info.success = success != object.end() && success->is_boolean() && success->get<bool>();
  info.message = TextMember(object, "message");
  info.conversionData = TextMember(object, "conversionData");
  info.channel = TextMember(object, "channel");
  info.agency = TextMember(object, "agency");
  info.siteId = TextMember(object, "siteId");
  info.channelDetail = TextMember(object, "channelDetail");
  return info;
}

}  // namespace VOQ
