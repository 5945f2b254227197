#include "sdk/net/log_abridging.h"

#include <nlohmann/json.hpp>

namespace VOQ {
namespace {

// True when a value was replaced.
bool Abridge(nlohmann::ordered_json& value) {
  if (value.is_string()) {
    const size_t length = value.get_ref<const std::string&>().size();
    if (length <= kLongestLoggedValue) return false;
    value = "<" + std::to_string(length) + " characters>";
    return true;
  }
  bool changed = false;
  if (value.is_structured())
    for (auto& element : value) changed = Abridge(element) || changed;
  return changed;
}

}  // namespace

std::string AbridgedForLog(std::string_view jsonText) {
  if (jsonText.size() <= kLongestLoggedValue) return std::string(jsonText);
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(jsonText, nullptr, false);
  if (parsed.is_discarded() || !Abridge(parsed)) return std::string(jsonText);
  return parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace VOQ
