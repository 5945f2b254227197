#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text. On malformed text `error` says where ("line 3, column 7") and what went
// wrong, and the result is null.
nlohmann::json ParseJsonText(std::string_view text, std::string& error);

}  // namespace engine
