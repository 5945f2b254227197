#include "sdk/core/voq_sdk.h"

#include <utility>

namespace VOQ {

VOQSDK& VOQSDK::Instance() {
  static VOQSDK instance;
  return instance;
}

int VOQSDK::GetIntConfig(std::string_view moduleName, std::string_view configName,
                         int defaultValue) const {
  return NetConfigMgr::GetConfigValue<int>(moduleName, configName, defaultValue);
}

double VOQSDK::GetDoubleConfig(std::string_view moduleName, std::string_view configName,
                               double defaultValue) const {
  return NetConfigMgr::GetConfigValue<double>(moduleName, configName, defaultValue);
}

std::string VOQSDK::GetStringConfig(std::string_view moduleName, std::string_view configName,
                                    std::string defaultValue) const {
  return NetConfigMgr::GetConfigValue<std::string>(moduleName, configName, std::move(defaultValue));
}

bool VOQSDK::GetBoolConfig(std::string_view moduleName, std::string_view configName) const {
  return NetConfigMgr::GetConfigValue<int>(moduleName, configName, 0) == 1;
}

std::string VOQSDK::GetExtraJson(std::string_view moduleName, std::string defaultValue) const {
  return NetConfigMgr::GetModuleJson(moduleName).value_or(std::move(defaultValue));
}

}  // namespace VOQ
