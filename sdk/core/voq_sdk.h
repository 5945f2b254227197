#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/net/net_config_mgr.h"

namespace VOQ {

// The one object through which the game talks to the SDK. For now it answers the game's
// remote-configuration questions: typed values of one key of a module, and a module's extra JSON,
// all read from the network configuration keeper. Anything missing (module, key, a usable value)
// gives the caller's default. Main thread.
class VOQSDK {
 public:
  // Created on first use, kept for the process.
  static VOQSDK& Instance();

  int GetIntConfig(std::string_view moduleName, std::string_view configName,
                   int defaultValue = 0) const;
  double GetDoubleConfig(std::string_view moduleName, std::string_view configName,
                         double defaultValue = 0) const;
  std::string GetStringConfig(std::string_view moduleName, std::string_view configName,
                              std::string defaultValue = {}) const;
  // True exactly when the key's integer value is 1.
  bool GetBoolConfig(std::string_view moduleName, std::string_view configName) const;
  // One key of the module read as the record T; nullopt when missing or unreadable.
  template <class T>
  std::optional<T> GetObjectConfig(std::string_view moduleName, std::string_view configName) const {
    return NetConfigMgr::GetConfigRecord<T>(moduleName, configName);
  }

  // The module's extra JSON text.
  std::string GetExtraJson(std::string_view moduleName, std::string defaultValue = {}) const;
  // The module's extra JSON read as the record T; nullopt when missing, empty or unreadable.
  template <class T>
  std::optional<T> GetExtraConfig(std::string_view moduleName) const {
    return NetConfigMgr::GetConfigObject<T>(moduleName);
  }

 private:
  VOQSDK() = default;
};

}  // namespace VOQ
