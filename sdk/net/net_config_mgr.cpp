#include "sdk/net/net_config_mgr.h"

#include <charconv>
#include <exception>
#include <limits>
#include <map>
#include <utility>

#include "engine/log/log.h"
#include "sdk/core/string_category.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

struct KeeperState {
  std::map<std::string, std::string, std::less<>> moduleJson;
  bool loaded = false;
  // The packed text is tens of kilobytes: it is written to the log once per start.
  bool packedTextLogged = false;
  std::shared_ptr<NetConfigMgr::Sources> sources;
  std::function<void(const std::string&)> strategyIdListener;
};

KeeperState& State() {
  static KeeperState state;
  return state;
}

// The module map of a configuration document, or nullopt with the reason.
std::optional<std::map<std::string, std::string, std::less<>>> ReadModules(const std::string& json,
                                                                           std::string& why) {
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (!document.is_object()) {
    why = "the document is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string, std::less<>> modules;
  const auto list = document.find("moduleConfigs");
  if (list == document.end() || list->is_null()) return modules;
  if (!list->is_array()) {
    why = "\"moduleConfigs\" is not a list";
    return std::nullopt;
  }
  for (const nlohmann::json& module : *list) {
    if (module.is_null()) continue;
    if (!module.is_object()) {
      why = "a module is not a JSON object";
      return std::nullopt;
    }
    std::string name;
    if (const auto it = module.find("name"); it != module.end() && !it->is_null()) {
      if (!it->is_string()) {
        why = "a module name is not a string";
        return std::nullopt;
      }
      name = it->get<std::string>();
    }
    const auto extra = module.find("extraJson");
    if (extra == module.end() || extra->is_null()) continue;
    modules.try_emplace(std::move(name),
                        JsonText(*extra));  // the first module of a name wins
  }
  return modules;
}

// The fetched sources in turn: the strategy, then the game configuration, then the local copy.
void StartGameConfigSource(std::string local, NetConfigMgr::Done done);

void FinishWithLocalCopy(const std::string& local, const NetConfigMgr::Done& done) {
  KeeperState& state = State();
  if (!local.empty() && NetConfigMgr::ApplyNetConfig(local)) state.loaded = true;
  done(state.loaded);
}

void StartStrategySource(std::string local, NetConfigMgr::Done done) {
  const std::shared_ptr<NetConfigMgr::Sources> sources = State().sources;
  if (!sources) return StartGameConfigSource(std::move(local), std::move(done));
  sources->FetchStrategy(NetConfigMgr::kBizCode, [local = std::move(local), done = std::move(done)](
                                                     bool success, std::vector<OrbData> list) {
    if (success && NetConfigMgr::ApplyStrategyPairs(list)) return done(true);
    StartGameConfigSource(local, done);
  });
}

void StartGameConfigSource(std::string local, NetConfigMgr::Done done) {
  const std::shared_ptr<NetConfigMgr::Sources> sources = State().sources;
  if (!sources) return FinishWithLocalCopy(local, done);
  sources->FetchGameConfig(NetConfigMgr::kBizCode,
                           [local = std::move(local), done = std::move(done)](
                               bool success, std::vector<GameConfig> list) {
                             if (success && NetConfigMgr::ApplyGameConfigEntries(list))
                               return done(true);
                             FinishWithLocalCopy(local, done);
                           });
}

}  // namespace

void NetConfigMgr::SetSources(std::shared_ptr<Sources> sources) {
  State().sources = std::move(sources);
}

void NetConfigMgr::SetStrategyIdListener(std::function<void(const std::string&)> listener) {
  State().strategyIdListener = std::move(listener);
}

void NetConfigMgr::LoadNetConfig(Done done) {
  if (!done) done = [](bool) {};
  bool use = false;
  bool force = false;
  std::string local;
  try {
    use = VOQConfig::UseLocalValueConfig();
    force = VOQConfig::ForceLocalValueConfig();
    local = VOQConfig::LocalValueConfig();
  } catch (const std::exception& e) {
    engine::LogError(std::string("network configuration: cannot read the SDK configuration: ") +
                     e.what());
    return done(false);
  }
  KeeperState& state = State();
  if (!use) {
    state.loaded = false;
    return done(false);
  }
  if (force) {
    VOQLog::Log("network configuration: using the local copy");
    // An empty local copy still counts as loaded (with no modules); a corrupt one does not.
    if (!ApplyNetConfig(local) && !local.empty()) return done(false);
    state.loaded = true;
    return done(true);
  }
  StartStrategySource(std::move(local), std::move(done));
}

bool NetConfigMgr::ApplyNetConfig(std::string_view text) {
  if (text.empty()) {
    VOQLog::LogError("network configuration: the configuration text is empty");
    return false;
  }
  KeeperState& state = State();
  if (!state.packedTextLogged) {
    engine::LogBulk(engine::LogLevel::Warning, text);
    state.packedTextLogged = true;
  }
  std::string why;
  std::optional<std::map<std::string, std::string, std::less<>>> modules;
  try {
    modules = ReadModules(StringCategory::Decompress(text, true), why);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!modules) {
    engine::LogError("network configuration: cannot apply the configuration (" + why +
                     "); keeping the previous one");
    return false;
  }
  state.moduleJson = std::move(*modules);
  state.loaded = true;
  return true;
}

bool NetConfigMgr::ApplyStrategyPairs(const std::vector<OrbData>& list) {
  bool applied = false;
  for (const OrbData& entry : list) {
    for (const OrbKeyValue& pair : entry.fields) {
      if (pair.fkey != kConfigKey || pair.fvalue.empty()) continue;
      VOQLog::Log("network configuration: from strategy " + entry.vid);
      if (const auto& listener = State().strategyIdListener) listener(entry.vid);
      applied = ApplyNetConfig(pair.fvalue) || applied;
    }
  }
  return applied;
}

bool NetConfigMgr::ApplyGameConfigEntries(const std::vector<GameConfig>& list) {
  bool applied = false;
  for (const GameConfig& entry : list) {
    if (entry.bCode != kBizCode) continue;
    const std::string content = JsonText(entry.configContent);
    if (content.empty()) continue;
    VOQLog::Log("network configuration: from game configuration");
    applied = ApplyNetConfig(content) || applied;
  }
  return applied;
}

bool NetConfigMgr::loaded() {
  return State().loaded;
}

void NetConfigMgr::Reset() {
  KeeperState& state = State();
  state.moduleJson.clear();
  state.loaded = false;
  state.packedTextLogged = false;
}

std::optional<std::string> NetConfigMgr::GetModuleJson(std::string_view module) {
  const KeeperState& state = State();
  if (!state.loaded) {
    VOQLog::LogWarning("network configuration: not loaded yet; no module " + std::string(module));
    return std::nullopt;
  }
  if (const auto it = state.moduleJson.find(module); it != state.moduleJson.end())
    return it->second;
  VOQLog::LogError("network configuration: no module " + std::string(module));
  return std::nullopt;
}

std::optional<nlohmann::json> NetConfigMgr::FindValue(std::string_view module,
                                                      std::string_view key) {
  const std::optional<std::string> text = GetModuleJson(module);
  if (!text || text->empty()) return std::nullopt;
  const nlohmann::json object = ParseOrNull(*text, module);
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return *it;
}

nlohmann::json NetConfigMgr::ParseOrNull(const std::string& text, std::string_view module) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    ReportUnreadable(module, "its text is not JSON");
    return nullptr;
  }
  return parsed;
}

std::optional<int> NetConfigMgr::ToInt(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_number_float()) {
    const double rounded = std::nearbyint(value.get<double>());  // halves to even
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
      return std::nullopt;
    return static_cast<int>(rounded);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int n = 0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), n);
    if (error == std::errc() && end == text.data() + text.size() && begin != end) return n;
  }
  return std::nullopt;
}

std::optional<double> NetConfigMgr::ToDouble(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    double n = 0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), n);
    if (error == std::errc() && end == text.data() + text.size() && begin != end) return n;
  }
  return std::nullopt;
}

void NetConfigMgr::RemoveNullMembers(nlohmann::json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end();) {
      if (it->is_null()) {
        it = value.erase(it);
      } else {
        RemoveNullMembers(*it);
        ++it;
      }
    }
  } else if (value.is_array()) {
    for (nlohmann::json& element : value) RemoveNullMembers(element);
  }
}

void NetConfigMgr::ReportUnreadable(std::string_view module, std::string_view why) {
  engine::LogError("network configuration: module " + std::string(module) +
                   " is unreadable: " + std::string(why));
}

}  // namespace VOQ
