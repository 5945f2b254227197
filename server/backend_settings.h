#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/backend_server.h"

namespace backend {

// Reads an environment variable; empty optional when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view)>;

// The service's options from its command line:
//   --port P --data DIR [--content DIR] [--settings FILE] [--app-key K] [--app-secret S]
//   [--payouts pay|refuse|stall]
// The app key and secret are taken, each from the first place that has it: the command line,
// the environment (MATCHVAULT_APP_KEY, MATCHVAULT_APP_SECRET), the settings file (a JSON object
// with "appKey" and "appSecret"), then the SDK configuration source
// (<content>/sdk/voq_config.source.json), so client and service agree by default. The payout
// mode comes from --payouts, else MATCHVAULT_PAYOUTS, else the settings file's "payouts", else
// it is "pay".
// Nullopt with the reason in `error` for a bad command line or an unreadable file.
std::optional<BackendOptions> ParseBackendOptions(int argc, const char* const* argv,
                                                  const EnvironmentLookup& environment,
                                                  std::string* error);

}  // namespace backend
