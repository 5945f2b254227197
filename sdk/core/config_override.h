#pragma once

#include <filesystem>
#include <string_view>

namespace VOQ {

// Where the SDK's configuration can be pointed elsewhere at start (at a local backend, say): a
// JSON object file whose string members replace the configuration's string fields through
// VOQConfig::InitByJson, fields the file leaves out keeping their configured values, and whose
// "useLocalValueConfig" and "forceLocalValueConfig" booleans replace those switches.
class ConfigOverride {
 public:
  // The environment variable naming the file.
  static constexpr std::string_view kVariable = "MATCHVAULT_CONFIG_OVERRIDE";

  // Applies the file to VOQConfig::Instance(). False, changing nothing, when there is no
  // configuration, the file cannot be read, or it is not a JSON object of string members and the
  // two switches (logged; the file's values are never logged, as they may hold a secret).
  static bool Apply(const std::filesystem::path& file);
};

}  // namespace VOQ
