/*
 * Converts two small ad configuration records to and from JSON, using the same key for a member in
 * both directions.
 */
#include "sdk/ads/ad_strategy_records.h"

namespace VOQ {
namespace {

template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& field) {
  const auto it = j.find(key);
  // A null has to be skipped too, because get_to would throw a type error when asked to turn it
  // into an int or a bool.
  if (it != j.end() && !it->is_null()) it->get_to(field);
}

}  // namespace

void from_json(const nlohmann::json& j, TypeBidding& v) {
  ReadIfPresent(j, "maxInsReplace", v.maxInsReplace);
  ReadIfPresent(j, "maxOpenReplace", v.maxOpenReplace);
}

void to_json(nlohmann::json& j, const TypeBidding& v) {
  j = {{"maxInsReplace", v.maxInsReplace}, {"maxOpenReplace", v.maxOpenReplace}};
}

void from_json(const nlohmann::json& j, AdCommonConfig& v) {
  ReadIfPresent(j, "mtgRoasOpen", v.mtgRoasOpen);
}

void to_json(nlohmann::json& j, const AdCommonConfig& v) {
  j = {{"mtgRoasOpen", v.mtgRoasOpen}};
}

}  // namespace VOQ
