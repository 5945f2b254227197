#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace VOQ {

// The records in which the strategy and game-config services hand over remote configuration.
// Members missing from the JSON (or null) keep their defaults.

// One key/value pair of a strategy entry.
struct OrbKeyValue {
  std::string fkey;
  std::string fvalue;
};

// One strategy entry: its id, business code and pairs.
struct OrbData {
  std::string vid;
  std::string biz;
  std::vector<OrbKeyValue> fields;
};

// One game-configuration entry: a business code and its content (any JSON value).
struct GameConfig {
  std::string bCode;
  nlohmann::json configContent;
};

// The text of a JSON value as a configuration holds it: a string as it stands, anything else
// (object, array, number) as compact JSON, null as "".
std::string JsonText(const nlohmann::json& value);

void from_json(const nlohmann::json& j, OrbKeyValue& v);
void from_json(const nlohmann::json& j, OrbData& v);
void from_json(const nlohmann::json& j, GameConfig& v);

}  // namespace VOQ
