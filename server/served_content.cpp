#include "server/served_content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "sdk/core/base64.h"
#include "sdk/core/gzip.h"

namespace backend {
namespace {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    if (error) *error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

bool Contains(const std::vector<std::string>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A strategy record as served: every "fvalue" a text.
std::optional<nlohmann::json> ServedStrategy(const nlohmann::json& record) {
  if (!record.is_object() || !record.value("biz", nlohmann::json()).is_string())
    return std::nullopt;
  nlohmann::json fields = nlohmann::json::array();
  for (const nlohmann::json& field : record.value("fields", nlohmann::json::array())) {
    if (!field.is_object() || !field.value("fkey", nlohmann::json()).is_string())
      return std::nullopt;
    const nlohmann::json& value = field.value("fvalue", nlohmann::json(""));
    fields.push_back({{"fkey", field["fkey"]},
                      {"fvalue", value.is_string() ? value.get<std::string>() : value.dump()}});
  }
  return nlohmann::json{
      {"vid", record.value("vid", "")}, {"biz", record["biz"]}, {"fields", std::move(fields)}};
}

// `value` with every `from` in its texts replaced by `to`.
nlohmann::json Replaced(const nlohmann::json& value, std::string_view from, std::string_view to) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }
  nlohmann::json out = value;
  if (value.is_structured())
    for (auto it = out.begin(); it != out.end(); ++it) *it = Replaced(*it, from, to);
  return out;
}

}  // namespace

std::optional<ServedContent> ServedContent::Load(const std::filesystem::path& contentDir,
                                                 std::string* error) {
  const std::optional<nlohmann::json> netConfig =
      ReadJsonFile(contentDir / "sdk" / "local_network_config.json", error);
  if (!netConfig) return std::nullopt;
  const std::optional<nlohmann::json> strategy =
      ReadJsonFile(contentDir / "server" / "strategy.json", error);
  if (!strategy) return std::nullopt;

  ServedContent content;
  content.netConfig_ = *netConfig;
  content.Serve(*netConfig);
  for (const nlohmann::json& record : strategy->value("strategies", nlohmann::json::array())) {
    std::optional<nlohmann::json> served = ServedStrategy(record);
    if (!served) {
      if (error) *error = "server/strategy.json: a record lacks \"biz\" or a field's \"fkey\"";
      return std::nullopt;
    }
    content.strategies_.push_back(std::move(*served));
  }
  return content;
}

void ServedContent::UseOwnAddress(std::string_view address) {
  Serve(Replaced(netConfig_, kOwnAddress, address));
}

void ServedContent::Serve(const nlohmann::json& netConfig) {
  packedNetConfig_ = VOQ::Base64Encode(VOQ::GzipCompress(netConfig.dump()));
  modules_ = nlohmann::json::object();
  for (const nlohmann::json& module : netConfig.value("moduleConfigs", nlohmann::json::array())) {
    if (!module.is_object() || !module.value("name", nlohmann::json()).is_string()) continue;
    const std::string name = module["name"].get<std::string>();
    const auto extra = module.find("extraJson");
    if (extra == module.end() || extra->is_null() || modules_.contains(name)) continue;
    modules_[name] = *extra;
  }
}

nlohmann::json ServedContent::GameConfigEntries(const std::vector<std::string>& codes) const {
  nlohmann::json entries = nlohmann::json::array();
  for (const std::string& code : codes) {
    if (code == kNetConfigCode) {
      entries.push_back({{"bCode", code}, {"configContent", packedNetConfig_}});
    } else if (const auto module = modules_.find(code); module != modules_.end()) {
      entries.push_back({{"bCode", code}, {"configContent", *module}});
    }
  }
  return entries;
}

nlohmann::json ServedContent::StrategyRecords(const std::vector<std::string>& codes) const {
  nlohmann::json records = nlohmann::json::array();
  if (Contains(codes, kNetConfigCode)) {
    records.push_back(
        {{"vid", std::string(kNetConfigCode)},
         {"biz", std::string(kNetConfigCode)},
         {"fields", {{{"fkey", std::string(kNetConfigKey)}, {"fvalue", packedNetConfig_}}}}});
  }
  for (const nlohmann::json& record : strategies_) {
    if (Contains(codes, record["biz"].get<std::string>())) records.push_back(record);
  }
  return records;
}

std::vector<std::string> SplitCodes(std::string_view codes) {
  std::vector<std::string> out;
  while (true) {
    const size_t comma = codes.find(',');
    std::string code = Trim(codes.substr(0, comma));
    if (!code.empty()) out.push_back(std::move(code));
    if (comma == std::string_view::npos) break;
    codes.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace backend
