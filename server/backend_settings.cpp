#include "server/backend_settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace backend {
namespace {

constexpr std::string_view kUsage =
    "usage: matchvault-backend --port P --data DIR [--content DIR] [--settings FILE]"
    " [--app-key K] [--app-secret S] [--payouts pay|refuse|stall]";

std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || !parsed.is_object()) {
    *error = "cannot read a JSON object from " + file.string();
    return std::nullopt;
  }
  return parsed;
}

std::optional<std::string> TextOf(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::nullopt_t Fail(std::string* error, std::string reason) {
  *error = std::move(reason) + "\n" + std::string(kUsage);
  return std::nullopt;
}

}  // namespace

std::optional<BackendOptions> ParseBackendOptions(int argc, const char* const* argv,
                                                  const EnvironmentLookup& environment,
                                                  std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  BackendOptions options;
  std::optional<std::string> port, settingsFile, appKey, appSecret, payouts;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return Fail(error, "missing value after " + std::string(flag));
    const std::string value = argv[++i];
    if (flag == "--port")
      port = value;
    else if (flag == "--data")
      options.dataDir = value;
    else if (flag == "--content")
      options.contentDir = value;
    else if (flag == "--settings")
      settingsFile = value;
    else if (flag == "--app-key")
      appKey = value;
    else if (flag == "--app-secret")
      appSecret = value;
    else if (flag == "--payouts")
      payouts = value;
    else
      return Fail(error, "unknown option " + std::string(flag));
  }
  if (!port || options.dataDir.empty()) return Fail(error, "--port and --data are required");
  const auto [end, failure] =
      std::from_chars(port->data(), port->data() + port->size(), options.port);
  if (failure != std::errc() || end != port->data() + port->size() || options.port < 0 ||
      options.port > 65535)
    return Fail(error, "bad port " + *port);

  if (!appKey) appKey = environment("MATCHVAULT_APP_KEY");
  if (!appSecret) appSecret = environment("MATCHVAULT_APP_SECRET");
  if (!payouts) payouts = environment("MATCHVAULT_PAYOUTS");
  if (settingsFile) {
    const std::optional<nlohmann::json> settings = ReadObject(*settingsFile, error);
    if (!settings) return std::nullopt;
    if (!appKey) appKey = TextOf(*settings, "appKey");
    if (!appSecret) appSecret = TextOf(*settings, "appSecret");
    if (!payouts) payouts = TextOf(*settings, "payouts");
  }
  if (!appKey || !appSecret) {
    const std::optional<nlohmann::json> sdkConfig =
        ReadObject(options.contentDir / "sdk" / "voq_config.source.json", error);
    if (!sdkConfig) return std::nullopt;
    if (!appKey) appKey = TextOf(*sdkConfig, "appKey");
    if (!appSecret) appSecret = TextOf(*sdkConfig, "appSecret");
  }
  if (payouts) {
    const std::optional<PayoutMode> mode = PayoutModeNamed(*payouts);
    if (!mode) return Fail(error, "bad payout mode " + *payouts);
    options.payoutMode = *mode;
  }
  if (!appKey || !appSecret || appKey->empty() || appSecret->empty()) {
    *error = "no app key and secret configured";
    return std::nullopt;
  }
  options.credentials = {std::move(*appKey), std::move(*appSecret)};
  return options;
}

}  // namespace backend
