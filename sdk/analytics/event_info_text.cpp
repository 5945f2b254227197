#include "sdk/analytics/event_info_text.h"

#include <utility>

namespace VOQ {
namespace {

std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Room for a few members without growing.
constexpr size_t kReserved = 128;

}  // namespace

EventInfoText::EventInfoText() {
  text_.reserve(kReserved);
  text_.push_back('{');
}

bool EventInfoText::IsPlain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}

bool EventInfoText::Add(std::string_view key, std::string_view value) {
  if (!json_ && !(IsPlain(key) && IsPlain(value))) MoveToJson();
  if (json_) {
    const std::string name(key);
    if (json_->contains(name)) return false;
    (*json_)[name] = std::string(value);
    return true;
  }
  if (Has(key)) return false;
  Append(key, value);
  return true;
}

void EventInfoText::Append(std::string_view key, std::string_view value) {
  if (text_.size() > 1) text_.push_back(',');
  text_.push_back('"');
  text_.append(key);
  text_.append("\":\"");
  text_.append(value);
  text_.push_back('"');
}

// The plain text holds no quote but those around keys and values, so its keys are the first,
// third, fifth... quoted texts.
bool EventInfoText::Has(std::string_view key) const {
  if (json_) return json_->contains(std::string(key));
  bool isKey = true;
  for (size_t open = text_.find('"'); open != std::string::npos;) {
    const size_t close = text_.find('"', open + 1);
    if (isKey && std::string_view(text_).substr(open + 1, close - open - 1) == key) return true;
    isKey = !isKey;
    open = text_.find('"', close + 1);
  }
  return false;
}

std::string EventInfoText::Finish(std::string_view key, std::string_view value) && {
  if (!json_ && !(IsPlain(key) && IsPlain(value))) MoveToJson();
  if (json_) return WithMember(Dump(*json_), key, value).value_or(std::string());
  if (!Has(key)) Append(key, value);
  text_.push_back('}');
  return std::move(text_);
}

std::optional<std::string> EventInfoText::WithMember(std::string_view json, std::string_view key,
                                                     std::string_view value) {
  nlohmann::ordered_json object =
      nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return std::nullopt;
  const std::string name(key);
  if (!object.contains(name)) object[name] = std::string(value);
  return Dump(object);
}

// The plain members are valid JSON as they stand.
void EventInfoText::MoveToJson() {
  json_ = nlohmann::ordered_json::parse(text_ + "}");
  text_.clear();
}

}  // namespace VOQ
