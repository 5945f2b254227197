#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// The facts the stand-in device reports, as named text settings. Each setting has a default; a
// JSON file and then environment variables may replace them:
//   $MATCHVAULT_DEVICE_SETTINGS  path of a JSON object: setting name -> string, number or bool
//   $MATCHVAULT_DEVICE_<NAME>    one setting, NAME in upper snake case
//                                (advertisingId -> MATCHVAULT_DEVICE_ADVERTISING_ID)
// Flags read "true"/"1" as on. "installedApps" is a comma-separated list of package names.
class DeviceSettings {
 public:
  using Lookup = std::function<const char*(const char*)>;

  static constexpr std::string_view kFileVariable = "MATCHVAULT_DEVICE_SETTINGS";
  static constexpr std::string_view kVariablePrefix = "MATCHVAULT_DEVICE_";

  // Every setting at its default.
  DeviceSettings();
  // Defaults, then the file, then the variables, read through `lookup` (the process environment
  // unless a test gives its own). A missing or malformed file is logged and skipped.
  static DeviceSettings FromEnvironment(const Lookup& lookup = nullptr);

  // Replaces settings from a JSON object text. Unknown names and values of other kinds are logged
  // and skipped; a text that is not a JSON object changes nothing and answers false.
  bool ApplyJson(std::string_view json);
  // False (nothing changes) for a name that is not a setting.
  bool Set(std::string_view name, std::string value);

  const std::string& Get(std::string_view name) const;
  bool Flag(std::string_view name) const;
  // Whether `package` is one of "installedApps".
  bool HasApp(std::string_view package) const;

  // "advertisingId" -> "MATCHVAULT_DEVICE_ADVERTISING_ID".
  static std::string VariableName(std::string_view name);

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
