// Network configuration texts as the backend or a tampered build could hand them over: applying
// must keep or replace the module map without throwing, and every lookup must answer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "sdk/core/string_category.h"
#include "sdk/core/voq_config.h"
#include "sdk/net/net_config_mgr.h"

namespace {

bool Setup() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  auto config = std::make_shared<VOQ::VOQConfig>();
  config->printLog = false;
  VOQ::VOQConfig::SetInstance(config);
  return true;
}

void LookUpEverything() {
  using VOQ::NetConfigMgr;
  for (const char* module : {"", "a", "gameCommon", "h5Control"}) {
    NetConfigMgr::GetModuleJson(module);
    NetConfigMgr::GetConfigObject<nlohmann::json>(module);
    for (const char* key : {"", "a", "entrance"}) {
      NetConfigMgr::GetConfigValue<int>(module, key, 0);
      NetConfigMgr::GetConfigValue<double>(module, key, 0);
      NetConfigMgr::GetConfigValue<std::string>(module, key, "");
      NetConfigMgr::GetConfigRecord<nlohmann::json>(module, key);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // As a packed text, then as the document inside a well-formed packing.
  VOQ::NetConfigMgr::ApplyNetConfig(text);
  LookUpEverything();
  VOQ::NetConfigMgr::ApplyNetConfig(VOQ::StringCategory::Compress(text, true));
  LookUpEverything();
  return 0;
}
