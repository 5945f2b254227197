#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace backend {

// Typed reads of a call's members. GET members arrive as texts and POST members as JSON values,
// so numbers are accepted either way.

// Thrown when a member read as text holds an array or an object; the call is then refused as
// malformed (the request dispatcher turns it into the bad-parameters answer).
class MalformedMember : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The member's text: a string as it is, another scalar in its JSON form, "" when absent or null.
// Throws MalformedMember when the member is an array or an object.
std::string TextMember(const nlohmann::json& members, std::string_view name);
// An integer member (a JSON integer or a decimal text), or nullopt.
std::optional<long long> IntegerMember(const nlohmann::json& members, std::string_view name);
// A finite number member (a JSON number or a decimal text), or nullopt.
std::optional<double> NumberMember(const nlohmann::json& members, std::string_view name);

}  // namespace backend
