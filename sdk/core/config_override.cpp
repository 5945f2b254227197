#include "sdk/core/config_override.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/voq_config.h"

namespace VOQ {
namespace {

constexpr std::string_view kUseLocal = "useLocalValueConfig";
constexpr std::string_view kForceLocal = "forceLocalValueConfig";

// The thirteen string fields that InitByJson replaces, as an object.
nlohmann::json StringFields(const VOQConfig& c) {
  return {
      {"serverUrl", c.serverUrl},  {"statUrl", c.statUrl},         {"appKey", c.appKey},
      {"appSecret", c.appSecret},  {"yndAppId", c.yndAppId},       {"afDevKey", c.afDevKey},
      {"iosAppId", c.iosAppId},    {"oneLinkID", c.oneLinkID},     {"maxAppKey", c.maxAppKey},
      {"insUnitId", c.insUnitId},  {"videoUnitId", c.videoUnitId}, {"bannerUnitId", c.bannerUnitId},
      {"openUnitId", c.openUnitId}};
}

bool Refuse(const std::filesystem::path& file, std::string_view why) {
  engine::LogError("configuration override " + file.string() + " not applied: " + std::string(why));
  return false;
}

}  // namespace

bool ConfigOverride::Apply(const std::filesystem::path& file) {
  const std::shared_ptr<VOQConfig> current = VOQConfig::Instance();
  if (!current) return Refuse(file, "there is no configuration to override");
  std::ifstream in(file, std::ios::binary);
  if (!in) return Refuse(file, "the file cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object()) return Refuse(file, "it is not a JSON object");

  VOQConfig next = *current;
  nlohmann::json strings = StringFields(next);
  for (const auto& [name, value] : json.items()) {
    if (name == kUseLocal || name == kForceLocal) {
      if (!value.is_boolean()) return Refuse(file, name + " is not true or false");
      (name == kUseLocal ? next.useLocalValueConfig : next.forceLocalValueConfig) =
          value.get<bool>();
    } else if (strings.contains(name) && value.is_string()) {
      strings[name] = value;
    } else {
      return Refuse(file, "member " + name + " is not a configuration text");
    }
  }
  if (!next.InitByJson(strings.dump())) return Refuse(file, "the texts were refused");
  // The stored MAX key is encrypted under the server address; a new address without a key of its
  // own keeps the same key, encrypted under the new address.
  if (!json.contains("maxAppKey") && !next.maxAppKey.empty() &&
      VOQConfig::WithHttps(next.serverUrl) != VOQConfig::WithHttps(current->serverUrl)) {
    const std::optional<std::string> plain = EncryUtil::DecrypData(
        current->maxAppKey, VOQConfig::WithHttps(current->serverUrl), EntryType::AES);
    next.maxAppKey = EncryUtil::EncryData(plain.value_or(std::string()),
                                          VOQConfig::WithHttps(next.serverUrl), EntryType::AES)
                         .value_or(std::string());
  }
  VOQConfig::SetInstance(std::make_shared<VOQConfig>(std::move(next)));
  engine::LogInfo("configuration override applied from " + file.string());
  return true;
}

}  // namespace VOQ
