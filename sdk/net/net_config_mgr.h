#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/net/config_records.h"

namespace VOQ {

// Keeps the SDK's remote network configuration: a packed (Base64 of gzip) JSON document of named
// modules, {"moduleConfigs": [{"name": ..., "extraJson": ...}, ...]}, held as a map from module
// name to the module's extra JSON text. Loaded at start-up from the build's local copy, the
// strategy service or the game-config service (LoadNetConfig); the typed lookups answer the
// caller's default for anything missing. Main thread.
class NetConfigMgr {
 public:
  // The strategy pair key and the business code under which the configuration is published.
  static constexpr std::string_view kConfigKey = "netConfig";
  static constexpr std::string_view kBizCode = "netConfig";

  using Done = std::function<void(bool done)>;
  using StrategyDone = std::function<void(bool success, std::vector<OrbData> list)>;
  using GameConfigDone = std::function<void(bool success, std::vector<GameConfig> list)>;

  // Where LoadNetConfig fetches from when the local copy is not forced: the strategy and
  // game-config services.
  class Sources {
   public:
    virtual ~Sources() = default;
    virtual void FetchStrategy(std::string_view bizCode, StrategyDone done) = 0;
    virtual void FetchGameConfig(std::string_view bizCode, GameConfigDone done) = 0;
  };
  static void SetSources(std::shared_ptr<Sources> sources);
  // Told the strategy id ("vid") of every strategy entry whose configuration is applied.
  static void SetStrategyIdListener(std::function<void(const std::string& vid)> listener);

  // Loads the configuration as VOQConfig's switches say and calls `done` exactly once: true when a
  // configuration was applied.
  static void LoadNetConfig(Done done);

  // Replaces the module map with the one packed in `text`. Empty text, or text that is not Base64
  // of gzip of a configuration document, is logged and changes nothing; answers whether the map was
  // replaced. The first text of a start is written whole to the log as a bulk warning (the log
  // file, not the console); later ones are not written again.
  static bool ApplyNetConfig(std::string_view text);
  // Applies, in order, the value of every pair keyed kConfigKey with a non-empty value (the last
  // one's map remains); answers whether one applied.
  static bool ApplyStrategyPairs(const std::vector<OrbData>& list);
  // Applies, in order, the content of every entry of business code kBizCode with non-empty content;
  // answers whether one applied.
  static bool ApplyGameConfigEntries(const std::vector<GameConfig>& list);

  static bool loaded();
  // Forgets everything: empty and not loaded (a new process).
  static void Reset();

  // The module's extra JSON text; nullopt (with a warning before any load, an error for an unknown
  // module) otherwise.
  static std::optional<std::string> GetModuleJson(std::string_view module);

  // The module's extra JSON read as T (null members ignored); nullopt when the module is missing,
  // its text empty, or it does not read as T (logged).
  template <class T>
  static std::optional<T> GetConfigObject(std::string_view module) {
    const std::optional<std::string> text = GetModuleJson(module);
    if (!text || text->empty()) return std::nullopt;
    return ReadAs<T>(ParseOrNull(*text, module), module);
  }

  // One key of the module's JSON object, as T: strings as their text, integers converted (numbers
  // rounded half to even, numeric text parsed), floating types from the value's text, any other T
  // read from the value as JSON. `fallback` when the module, the key (or a null value) or a usable
  // value is missing.
  template <class T>
  static T GetConfigValue(std::string_view module, std::string_view key, T fallback = T{}) {
    const std::optional<nlohmann::json> value = FindValue(module, key);
    if (!value) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
      return JsonText(*value);
    } else if constexpr (std::is_same_v<T, int>) {
      return ToInt(*value).value_or(fallback);
    } else if constexpr (std::is_floating_point_v<T>) {
      const std::optional<double> number = ToDouble(*value);
      return number ? static_cast<T>(*number) : fallback;
    } else {
      return ReadAs<T>(*value, module).value_or(fallback);
    }
  }

  // One key of the module read as the record T (null members ignored); nullopt when missing or
  // unreadable (logged).
  template <class T>
  static std::optional<T> GetConfigRecord(std::string_view module, std::string_view key) {
    const std::optional<nlohmann::json> value = FindValue(module, key);
    if (!value) return std::nullopt;
    return ReadAs<T>(*value, module);
  }

 private:
  static std::optional<nlohmann::json> FindValue(std::string_view module, std::string_view key);
  static nlohmann::json ParseOrNull(const std::string& text, std::string_view module);
  static std::optional<int> ToInt(const nlohmann::json& value);
  static std::optional<double> ToDouble(const nlohmann::json& value);
  static void RemoveNullMembers(nlohmann::json& value);
  static void ReportUnreadable(std::string_view module, std::string_view why);

  template <class T>
  static std::optional<T> ReadAs(nlohmann::json value, std::string_view module) {
    if (value.is_null()) return std::nullopt;
    RemoveNullMembers(value);
    try {
      return value.get<T>();
    } catch (const nlohmann::json::exception& e) {
      ReportUnreadable(module, e.what());
      return std::nullopt;
    }
  }
};

}  // namespace VOQ
