/*
 * Turns the JSON of remote configuration into records, with one from_json overload per record, so
 * that nlohmann's get_to can fill a vector of entries by calling the overload for its elements.
 */
#include "sdk/net/config_records.h"

namespace VOQ {
namespace {

template <class T>
void ReadMember(const nlohmann::json& j, const char* name, T& out) {
  if (const auto it = j.find(name); it != j.end() && !it->is_null()) it->get_to(out);
}

}  // namespace

std::string JsonText(const nlohmann::json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

void from_json(const nlohmann::json& j, OrbKeyValue& v) {
  ReadMember(j, "fkey", v.fkey);
  ReadMember(j, "fvalue", v.fvalue);
}

void from_json(const nlohmann::json& j, OrbData& v) {
  ReadMember(j, "vid", v.vid);
  ReadMember(j, "biz", v.biz);
  ReadMember(j, "fields", v.fields);
}

void from_json(const nlohmann::json& j, GameConfig& v) {
  ReadMember(j, "bCode", v.bCode);
  // A null content is copied as null rather than skipped, and JsonText renders it as empty text.
  if (const auto it = j.find("configContent"); it != j.end()) v.configContent = *it;
}

}  // namespace VOQ
