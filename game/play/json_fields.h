#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// Reading the optional fields of configuration sections: a field that is absent or null leaves
// its default.
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& out) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

// The list under `key`, or else the list held as JSON text under `textKey`; `out` unchanged when
// neither is there.
template <class T>
void ReadListOrText(const nlohmann::json& j, const char* key, const char* textKey,
                    std::vector<T>& out) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) {
    out = it->get<std::vector<T>>();
  } else if (const auto text = j.find(textKey); text != j.end() && text->is_string()) {
    out = nlohmann::json::parse(text->get<std::string>()).get<std::vector<T>>();
  }
}

}  // namespace game
