// Overriding the configuration from a JSON text: any text is either taken whole or refused with
// the record left exactly as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/core/voq_config.h"

namespace {

VOQ::VOQConfig Baseline() {
  VOQ::VOQConfig config;
  config.serverUrl = "https://api.matchvault.games";
  config.appKey = "baseline-app-key";
  config.localValueConfig = "packed";
  config.printLog = true;
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VOQ::VOQConfig config = Baseline();
  const bool taken = config.InitByJson(text);
  if (!taken && config.ToString() != Baseline().ToString()) __builtin_trap();
  // What InitByJson never touches.
  if (config.localValueConfig != "packed" || !config.printLog) __builtin_trap();
  (void)config.ToString();
  (void)VOQ::VOQConfig::FromJson(text);
  return 0;
}
