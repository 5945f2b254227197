#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// The business code and field key under which the packed network configuration is served, both
// by the game-config and by the strategy operation.
inline constexpr std::string_view kNetConfigCode = "netConfig";
inline constexpr std::string_view kNetConfigKey = "netConfig";

// What the configuration operations serve, read once at start:
// - <content>/sdk/local_network_config.json, the same network configuration document the game
//   ships ({"moduleConfigs": [{"name", "extraJson"}]}), served packed (Base64 of gzip) under
//   kNetConfigCode and module by module under each module's name;
// - <content>/server/strategy.json, the strategy records {"strategies": [{"vid", "biz",
//   "fields": [{"fkey", "fvalue"}]}]}; an "fvalue" that is not a string is served as its JSON
//   text.
// Every text of the network configuration that holds kOwnAddress (the web-ad pages' addresses)
// is served with the service's own address in its place, once that is known (UseOwnAddress).
class ServedContent {
 public:
  static constexpr std::string_view kOwnAddress = "{backend}";

  static std::optional<ServedContent> Load(const std::filesystem::path& contentDir,
                                           std::string* error);
  // Puts `address` ("https://127.0.0.1:port") in place of kOwnAddress. Before the service runs.
  void UseOwnAddress(std::string_view address);

  // The game-config entries {"bCode", "configContent"} for the codes, in the codes' order;
  // unknown codes give no entry.
  nlohmann::json GameConfigEntries(const std::vector<std::string>& codes) const;
  // The strategy records whose "biz" is one of the codes, in file order.
  nlohmann::json StrategyRecords(const std::vector<std::string>& codes) const;

 private:
  void Serve(const nlohmann::json& netConfig);

  nlohmann::json netConfig_;
  std::string packedNetConfig_;
  nlohmann::json modules_ = nlohmann::json::object();  // name -> extra JSON, first one wins
  nlohmann::json strategies_ = nlohmann::json::array();
};

// "a, b,,c" into {"a", "b", "c"}.
std::vector<std::string> SplitCodes(std::string_view codes);

}  // namespace backend
