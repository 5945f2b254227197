/*
 * Holds the device facts as a map from setting name to text, filled from a built-in table and then
 * overwritten by later sources. The table fixes which names exist: the constructor copies it in,
 * and Set, which both the JSON and the environment path go through, refuses other names.
 * FromEnvironment applies the file before the variables, so a variable wins over the file.
 */
#include "platform/device/device_settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/log.h"

namespace platform {
namespace {

struct Default {
  std::string_view name;
  std::string_view value;
};

// A new row is enough to add a setting: the JSON name is the row's name, and VariableName derives
// its variable from it.
constexpr Default kDefaults[] = {
    {"advertisingId", "3f2c9a4e-7b1d-4e8a-9c5f-2d6b8e1a0c74"},
    {"oaid", "a7c41f2e-5d3b-4c9a-8e6f-1b2d3c4e5f60"},
    {"idfv", "9e8d7c6b-5a49-4838-a727-161504f3e2d1"},
    {"androidId", "4b5c6d7e8f901a2b"},
    {"country", "US"},
    {"language", "English"},
    {"appVersion", "1.0.0"},
    {"versionCode", "1"},
    {"packageName", "com.matchvault.game"},
    {"networkType", "WIFI"},
    {"screen", "720*1280"},
    {"operator", "Stand-in Mobile"},
    {"osVersionCode", "33"},
    {"osVersionName", "13"},
    {"mac", "02:00:00:00:00:00"},
    {"userAgent",
     "Mozilla/5.0 (Linux; Android 13; MatchVault Stand-in) "
     "AppleWebKit/537.36 (KHTML, like "
     "Gecko) Mobile Safari/537.36"},
    {"deviceModel", "MatchVault Stand-in"},
    {"deviceName", "Linux"},
    {"emulator", "false"},
    {"vpn", "false"},
    {"root", "false"},
    {"proxy", "false"},
    {"tablet", "false"},
    {"installedApps", ""},
};

// ok tells whether the file opened. An empty file is ok with empty text, which ApplyJson then
// rejects.
std::string ReadFile(const char* path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

DeviceSettings::DeviceSettings() {
  for (const Default& d : kDefaults) values_.emplace(d.name, d.value);
}

DeviceSettings DeviceSettings::FromEnvironment(const Lookup& lookup) {
  const Lookup get = lookup ? lookup : Lookup([](const char* name) { return std::getenv(name); });
  DeviceSettings settings;
  // An empty path counts as no file.
  if (const char* file = get(std::string(kFileVariable).c_str()); file && *file) {
    bool ok = false;
    const std::string text = ReadFile(file, ok);
    if (!ok)
      engine::LogError(std::string("device settings: cannot read ") + file);
    else if (!settings.ApplyJson(text))
      engine::LogError(std::string("device settings: ") + file + " is not a JSON object");
  }
  // Unlike the path above, a variable set to empty text counts: it blanks the setting. Only a null
  // answer leaves the value alone.
  for (const Default& d : kDefaults)
    if (const char* value = get(VariableName(d.name).c_str())) settings.Set(d.name, value);
  return settings;
}

bool DeviceSettings::ApplyJson(std::string_view json) {
  // With exceptions turned off, malformed text gives a discarded value, which fails the object
  // test below.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return false;
  for (const auto& [name, value] : parsed.items()) {
    std::string text;
    if (value.is_string())
      text = value.get<std::string>();
    else if (value.is_boolean())
      text = value.get<bool>() ? "true" : "false";
    else if (value.is_number())
      text = value.dump();
    else {
      engine::LogWarning("device settings: \"" + name + "\" must be a string, number or bool");
      continue;
    }
    if (!Set(name, std::move(text)))
      engine::LogWarning("device settings: unknown setting \"" + name + "\"");
  }
  return true;
}

bool DeviceSettings::Set(std::string_view name, std::string value) {
  const auto it = values_.find(name);
  if (it == values_.end()) return false;
  it->second = std::move(value);
  return true;
}

const std::string& DeviceSettings::Get(std::string_view name) const {
  // Static, so the reference returned for an unknown name stays valid after the call.
  static const std::string kNone;
  const auto it = values_.find(name);
  return it == values_.end() ? kNone : it->second;
}

bool DeviceSettings::Flag(std::string_view name) const {
  const std::string& value = Get(name);
  return value == "true" || value == "1";
}

// Compares whole entries, without trimming spaces. For "a.b,c.d" and package "c.d", the first pass
// sees "a.b" and drops it with its comma; the second finds no comma, so substr takes the rest and
// matches.
bool DeviceSettings::HasApp(std::string_view package) const {
  std::string_view apps = Get("installedApps");
  while (!apps.empty()) {
    const size_t comma = apps.find(',');
    if (apps.substr(0, comma) == package) return true;
    if (comma == std::string_view::npos) break;
    apps.remove_prefix(comma + 1);
  }
  return false;
}

std::string DeviceSettings::VariableName(std::string_view name) {
  std::string out(kVariablePrefix);
  for (const char c : name) {
    // Each capital gets an underscore before it: osVersionCode ends in OS_VERSION_CODE. The casts
    // matter because the character functions are undefined for negative char values.
    if (std::isupper(static_cast<unsigned char>(c))) out.push_back('_');
    out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace platform
