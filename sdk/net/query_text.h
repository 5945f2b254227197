#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace VOQ {

// name=value& for every member in order, the trailing terminator kept; values are their
// configuration text (strings as they stand, other values as JSON, null as "").
std::string QueryText(const nlohmann::ordered_json& members);

// The name of the first member whose text holds the pair separator or the entry terminator
// (it would split into other members on the far side), or nullopt.
std::optional<std::string> FindQueryBreakingMember(const nlohmann::ordered_json& members);

}  // namespace VOQ
