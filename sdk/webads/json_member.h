#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace VOQ {

// Reads `key` of `j` into `field` when the key is present and not null; otherwise the field keeps
// its value. A member of the wrong type throws the JSON reader's error.
template <class T>
void ReadMember(const nlohmann::json& j, std::string_view key, T& field) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(field);
}

}  // namespace VOQ
