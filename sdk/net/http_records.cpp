/*
 * Fills and writes the members that requests share and reads the envelope that answers share;
 * other records' converters call these functions for their base part.
 */
#include "sdk/net/http_records.h"

#include <random>

#include "sdk/net/http_wire.h"

namespace VOQ {

std::string NewRandomNumberText() {
  // Each thread seeds its own generator on first use, so no lock is needed.
  thread_local std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive.
  return std::to_string(std::uniform_int_distribution<int>(0, 999998)(generator));
}

BaseRequestBean::BaseRequestBean() : random(NewRandomNumberText()) {}

void WriteBaseMembers(nlohmann::ordered_json& j, const BaseRequestBean& bean) {
  j[wire::kRandomMember] = bean.random;
  j[wire::kMarkerMember] = bean.marker;
  j[wire::kMethodMember] = bean.method;
}

void from_json(const nlohmann::json& j, BaseResponseBean& r) {
  ReadJsonMember(j, "code", r.code);
  ReadJsonMember(j, "msg", r.msg);
  ReadJsonMember(j, "msgDetail", r.msgDetail);
}

void from_json(const nlohmann::json& j, BaseJsonResponseBean& r) {
  from_json(j, static_cast<BaseResponseBean&>(r));
  if (const auto it = j.find("data"); it != j.end()) r.data = *it;
}

}  // namespace VOQ
