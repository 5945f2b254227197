#include "sdk/core/voq_log.h"

#include "engine/log/log.h"
#include "sdk/core/voq_config.h"

namespace VOQ {

bool VOQLog::Enabled() {
  return true;
}

bool VOQLog::IsOn() {
  // Without a configuration there is no print switch to be on; logging stays silent rather than
  // failing, so a missing asset can still be reported by the caller.
  if (!Enabled()) return false;
  const std::shared_ptr<VOQConfig> config = VOQConfig::Instance();
  return config && config->printLog;
}

void VOQLog::WriteInfo(const std::string& text) {
  engine::LogInfo(text);
}

void VOQLog::WriteWarning(const std::string& text) {
  engine::LogWarning(text);
}

void VOQLog::WriteError(const std::string& text) {
  engine::LogError(text);
}

}  // namespace VOQ
