/*
 * Reads ad unit settings from JSON and splits their "#"-joined texts into lists and number pairs.
 * Plain members are read first, then the text forms, which go through the setters and so replace
 * what the plain members gave. A bad value throws, and ReadThrottleConfigList turns that into a
 * logged nullopt for the whole list.
 */
#include "sdk/ads/throttle_config.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

// Keeps empty parts: "a##b" gives "a", "" and "b", and a text without "#" gives one part.
std::vector<std::string> SplitAtHash(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t hash = text.find('#', start);
    // On the last part hash is npos, so the count is larger than what remains and substr stops at
    // the end of the text.
    parts.emplace_back(text.substr(start, hash - start));
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return parts;
}

int ParseRuleInt(const std::string& part, std::string_view rule) {
  int value = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 with ptr short of
  // the end and is refused here. Out-of-range numbers set ec.
  if (part.empty() || ec != std::errc() || ptr != end)
    throw std::invalid_argument("ad unit rule is not two integers: " + std::string(rule));
  return value;
}

std::pair<int, int> ParseRule(std::string_view rule) {
  const std::vector<std::string> parts = SplitAtHash(rule);
  if (parts.size() < 2)
    throw std::invalid_argument("ad unit rule is not two integers: " + std::string(rule));
  // Parts after the second are ignored: "5#30#x" gives 5 and 30.
  return {ParseRuleInt(parts[0], rule), ParseRuleInt(parts[1], rule)};
}

template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& field) {
  const auto it = j.find(key);
  // A null member counts as missing, so the field keeps the value it had.
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

}  // namespace

void ThrottleConfig::SetNetworkNameStr(std::string_view text) {
  networkNameStr_ = std::string(text);
  networkNames = SplitAtHash(text);
}

void ThrottleConfig::SetIllegalClickRate(std::string_view rule) {
  // ParseRule runs before the assignment, so a malformed rule throws with both limits unchanged.
  // "10#30" sets the minimum count to 10 and the maximum rate to 30.
  std::tie(illegalClickRate_MinCount, illegalClickRate_MaxRate) = ParseRule(rule);
}

void ThrottleConfig::SetIllegalMultiClick(std::string_view rule) {
  std::tie(illegalMultiClick_MinShowCount, illegalMultiClick_MaxClickCount) = ParseRule(rule);
}

void from_json(const nlohmann::json& j, ThrottleConfig& config) {
  ReadIfPresent(j, "floor", config.floor);
  ReadIfPresent(j, "openID", config.openID);
  ReadIfPresent(j, "appkey", config.appkey);
  ReadIfPresent(j, "videoID", config.videoID);
  ReadIfPresent(j, "insID", config.insID);
  ReadIfPresent(j, "banID", config.banID);
  ReadIfPresent(j, "adSceneStr", config.adSceneStr);
  ReadIfPresent(j, "invalidChannelStr", config.invalidChannelStr);
  ReadIfPresent(j, "networkNames", config.networkNames);
  ReadIfPresent(j, "extra", config.extra);
  ReadIfPresent(j, "illegalClickRate_MinCount", config.illegalClickRate_MinCount);
  ReadIfPresent(j, "illegalClickRate_MaxRate", config.illegalClickRate_MaxRate);
  ReadIfPresent(j, "illegalMultiClick_MinShowCount", config.illegalMultiClick_MinShowCount);
  ReadIfPresent(j, "illegalMultiClick_MaxClickCount", config.illegalMultiClick_MaxClickCount);
  ReadIfPresent(j, "maxDisplay", config.maxDisplay);
  ReadIfPresent(j, "showLoading", config.showLoading);
  ReadIfPresent(j, "isDefault", config.isDefault);
  ReadIfPresent(j, "priority", config.priority);
  std::string text;
  if (const auto it = j.find("networkNameStr"); it != j.end() && !it->is_null()) {
    it->get_to(text);
    // The setter rebuilds networkNames from the text, so this must follow the read of
    // "networkNames" above; when both keys are present the text wins.
    config.SetNetworkNameStr(text);
  }
  if (const auto it = j.find("illegalClickRate"); it != j.end() && !it->is_null()) {
    it->get_to(text);
    config.SetIllegalClickRate(text);
  }
  if (const auto it = j.find("illegalMultiClick"); it != j.end() && !it->is_null()) {
    it->get_to(text);
    config.SetIllegalMultiClick(text);
  }
}

std::optional<std::vector<ThrottleConfig>> ReadThrottleConfigList(const nlohmann::json& list) {
  if (!list.is_array()) {
    VOQLog::LogError("ad unit list is not an array");
    return std::nullopt;
  }
  try {
    // One unit that throws abandons the units already read. Both the JSON library's exceptions and
    // std::invalid_argument derive from std::exception, so the handler catches either.
    return list.get<std::vector<ThrottleConfig>>();
  } catch (const std::exception& e) {
    VOQLog::LogError(std::string("ad unit list does not read: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace VOQ
