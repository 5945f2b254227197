#include "sdk/core/voq_config.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/assets/content_locator.h"
#include "engine/assets/json_text.h"
#include "engine/log/log.h"
#include "sdk/core/encry_util.h"

namespace VOQ {
namespace {

using Json = nlohmann::json;

std::mutex g_mutex;
std::shared_ptr<VOQConfig> g_instance;
bool g_load_tried = false;

// The string members in the order InitByJson copies them.
constexpr std::pair<const char*, std::string VOQConfig::*> kOverridable[] = {
    {"appKey", &VOQConfig::appKey},         {"appSecret", &VOQConfig::appSecret},
    {"yndAppId", &VOQConfig::yndAppId},     {"afDevKey", &VOQConfig::afDevKey},
    {"iosAppId", &VOQConfig::iosAppId},     {"oneLinkID", &VOQConfig::oneLinkID},
    {"serverUrl", &VOQConfig::serverUrl},   {"statUrl", &VOQConfig::statUrl},
    {"maxAppKey", &VOQConfig::maxAppKey},   {"videoUnitId", &VOQConfig::videoUnitId},
    {"insUnitId", &VOQConfig::insUnitId},   {"bannerUnitId", &VOQConfig::bannerUnitId},
    {"openUnitId", &VOQConfig::openUnitId},
};

constexpr std::pair<const char*, std::string VOQConfig::*> kStrings[] = {
    {"serverUrl", &VOQConfig::serverUrl},
    {"statUrl", &VOQConfig::statUrl},
    {"appKey", &VOQConfig::appKey},
    {"appSecret", &VOQConfig::appSecret},
    {"yndAppId", &VOQConfig::yndAppId},
    {"afDevKey", &VOQConfig::afDevKey},
    {"iosAppId", &VOQConfig::iosAppId},
    {"oneLinkID", &VOQConfig::oneLinkID},
    {"localValueConfig", &VOQConfig::localValueConfig},
    {"maxAppKey", &VOQConfig::maxAppKey},
    {"insUnitId", &VOQConfig::insUnitId},
    {"videoUnitId", &VOQConfig::videoUnitId},
    {"bannerUnitId", &VOQConfig::bannerUnitId},
    {"openUnitId", &VOQConfig::openUnitId},
};

constexpr std::pair<const char*, bool VOQConfig::*> kSwitches[] = {
    {"useLocalValueConfig", &VOQConfig::useLocalValueConfig},
    {"forceLocalValueConfig", &VOQConfig::forceLocalValueConfig},
    {"debug", &VOQConfig::debug},
    {"printLog", &VOQConfig::printLog},
};

// Reads a string member: absent or null gives "", anything but a string fails.
bool ReadString(const Json& object, const char* name, std::string& out, std::string& error) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) {
    out.clear();
    return true;
  }
  if (!found->is_string()) {
    error = std::string("member \"") + name + "\" is not a string";
    return false;
  }
  out = found->get<std::string>();
  return true;
}

std::shared_ptr<VOQConfig> LoadAsset() {
  const engine::TextFile file = engine::ContentLocator().ReadText(VOQConfig::kAssetAddress);
  if (!file.ok()) {
    engine::LogError("VOQConfig: " + file.error);
    return nullptr;
  }
  std::string error;
  std::optional<VOQConfig> config = VOQConfig::FromJson(file.text, &error);
  if (!config) {
    engine::LogError("VOQConfig: " + file.path.string() + ": " + error);
    return nullptr;
  }
  return std::make_shared<VOQConfig>(*std::move(config));
}

// The instance for one read; it stays alive for the read even if another thread replaces it.
std::shared_ptr<const VOQConfig> Required() {
  std::shared_ptr<const VOQConfig> config = VOQConfig::Instance();
  if (!config)
    throw std::runtime_error("VOQConfig: the configuration asset \"VOQConfig\" is missing");
  return config;
}

}  // namespace

std::optional<VOQConfig> VOQConfig::FromJson(std::string_view json, std::string* error) {
  std::string reason;
  const Json object = engine::ParseJsonText(json, reason);
  VOQConfig config;
  bool ok = reason.empty();
  if (ok && !object.is_object()) {
    reason = "the configuration is not a JSON object";
    ok = false;
  }
  for (const auto& [name, field] : kStrings)
    if (ok) ok = ReadString(object, name, config.*field, reason);
  for (const auto& [name, field] : kSwitches) {
    if (!ok) break;
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) continue;
    if (!found->is_boolean()) {
      reason = std::string("member \"") + name + "\" is not true or false";
      ok = false;
      break;
    }
    config.*field = found->get<bool>();
  }
  if (!ok) {
    if (error) *error = reason;
    return std::nullopt;
  }
  return config;
}

std::shared_ptr<VOQConfig> VOQConfig::Instance() {
  std::lock_guard lock(g_mutex);
  if (!g_instance && !g_load_tried) {
    g_load_tried = true;
    g_instance = LoadAsset();
  }
  return g_instance;
}

void VOQConfig::SetInstance(std::shared_ptr<VOQConfig> config) {
  std::lock_guard lock(g_mutex);
  g_load_tried = config != nullptr;
  g_instance = std::move(config);
}

std::string VOQConfig::WithHttps(const std::string& address) {
  if (address.rfind("http", 0) != 0) return "https://" + address;
  if (address.rfind("http://", 0) != 0) return address;
  std::string out;
  for (size_t at = 0;;) {
    const size_t found = address.find("http://", at);
    out.append(address, at, found == std::string::npos ? std::string::npos : found - at);
    if (found == std::string::npos) return out;
    out += "https://";
    at = found + 7;
  }
}

std::string VOQConfig::ServerUrl() {
  return WithHttps(Required()->serverUrl);
}
std::string VOQConfig::StatUrl() {
  return WithHttps(Required()->statUrl);
}
std::string VOQConfig::MaxAppKey() {
  const std::string stored = Required()->maxAppKey;
  return EncryUtil::DecrypData(stored, "", EntryType::AES).value_or(std::string());
}
std::string VOQConfig::AppKey() {
  return Required()->appKey;
}
std::string VOQConfig::AppSecret() {
  return Required()->appSecret;
}
std::string VOQConfig::YndAppId() {
  return Required()->yndAppId;
}
std::string VOQConfig::AfDevKey() {
  return Required()->afDevKey;
}
std::string VOQConfig::IOSAppId() {
  return Required()->iosAppId;
}
std::string VOQConfig::OneLinkID() {
  return Required()->oneLinkID;
}
std::string VOQConfig::InsUnitId() {
  return Required()->insUnitId;
}
std::string VOQConfig::VideoUnitId() {
  return Required()->videoUnitId;
}
std::string VOQConfig::BannerUnitId() {
  return Required()->bannerUnitId;
}
std::string VOQConfig::OpenUnitId() {
  return Required()->openUnitId;
}
std::string VOQConfig::LocalValueConfig() {
  return Required()->localValueConfig;
}
bool VOQConfig::IsDebug() {
  return Required()->debug;
}
bool VOQConfig::IsPrintLog() {
  return Required()->printLog;
}
bool VOQConfig::UseLocalValueConfig() {
  return Required()->useLocalValueConfig;
}
bool VOQConfig::ForceLocalValueConfig() {
  return Required()->forceLocalValueConfig;
}

bool VOQConfig::InitByJson(std::string_view json) {
  std::string error;
  const Json object = engine::ParseJsonText(json, error);
  if (!error.empty() || !object.is_object()) return false;
  // Read everything first so that a bad member leaves the record untouched.
  std::string values[std::size(kOverridable)];
  for (size_t i = 0; i < std::size(kOverridable); ++i)
    if (!ReadString(object, kOverridable[i].first, values[i], error)) return false;
  for (size_t i = 0; i < std::size(kOverridable); ++i)
    this->*kOverridable[i].second = std::move(values[i]);
  return true;
}

std::string VOQConfig::ToString() const {
  const std::string mask(kMask);
  auto member = [](const char* name, const std::string& value) {
    return std::string(", \n") + name + ": " + value;
  };
  auto flag = [](bool on) { return on ? "True" : "False"; };
  return "serverUrl: " + WithHttps(serverUrl) + ",\nstatUrl: " + WithHttps(statUrl) +
         member("appKey", appKey) + member("appSecret", mask) + member("yndAppId", yndAppId) +
         member("afDevKey", mask) + member("iosAppId", iosAppId) + member("oneLinkID", oneLinkID) +
         member("maxAppKey", mask) + member("insUnitId", insUnitId) +
         member("videoUnitId", videoUnitId) + member("bannerUnitId", bannerUnitId) +
         member("openUnitId", openUnitId) + ", \n" + "debug: " + flag(debug) + ", \n" +
         "printLog: " + flag(printLog);
}

}  // namespace VOQ
