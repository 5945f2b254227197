#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace VOQ {

// Request and answer texts as they may be logged: the values of the members that carry the
// login token, payout accounts, names and personal id numbers are replaced by VOQConfig::kMask,
// at any depth. A text that is not JSON is logged only by its length, as it cannot be vetted.
std::string MaskedTextForLog(std::string_view jsonText);
std::string MaskedForLog(const nlohmann::ordered_json& value);

}  // namespace VOQ
