#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Typed reads of a call's members. GET members arrive as texts and POST members as JSON values,
// so numbers are accepted either way.

// The member's text: a string as it is, another scalar in its JSON form, "" when absent or null.
std::string TextMember(const nlohmann::json& members, std::string_view name);
// An integer member (a JSON integer or a decimal text), or nullopt.
std::optional<long long> IntegerMember(const nlohmann::json& members, std::string_view name);
// A finite number member (a JSON number or a decimal text), or nullopt.
std::optional<double> NumberMember(const nlohmann::json& members, std::string_view name);

}  // namespace backend
