#include "server/call_members.h"

#include <charconv>
#include <cmath>

namespace backend {
namespace {

const nlohmann::json* Find(const nlohmann::json& members, std::string_view name) {
  if (!members.is_object()) return nullptr;
  const auto found = members.find(name);
  return found == members.end() || found->is_null() ? nullptr : &*found;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string TextMember(const nlohmann::json& members, std::string_view name) {
  const nlohmann::json* value = Find(members, name);
  if (value == nullptr) return "";
  if (value->is_structured())
    throw MalformedMember("member \"" + std::string(name) + "\" must be a single value");
  return value->is_string() ? value->get<std::string>() : value->dump();
}

std::optional<long long> IntegerMember(const nlohmann::json& members, std::string_view name) {
  const nlohmann::json* value = Find(members, name);
  if (value == nullptr) return std::nullopt;
  if (value->is_number_integer()) return value->get<long long>();
  if (value->is_string()) return ParseWhole<long long>(value->get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<double> NumberMember(const nlohmann::json& members, std::string_view name) {
  const nlohmann::json* value = Find(members, name);
  if (value == nullptr) return std::nullopt;
  std::optional<double> number;
  if (value->is_number()) number = value->get<double>();
  if (value->is_string()) number = ParseWhole<double>(value->get_ref<const std::string&>());
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

}  // namespace backend
