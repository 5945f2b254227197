#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace VOQ {

// Reads a member when present and not null; others keep the record's default.
template <class T>
void ReadJsonMember(const nlohmann::json& j, const char* name, T& out) {
  if (const auto it = j.find(name); it != j.end() && !it->is_null()) it->get_to(out);
}

// The members every request record carries: a random number (0 to 999998, decimal) drawn at
// construction, the fixed marker and the operation name, both set by the calling service.
struct BaseRequestBean {
  BaseRequestBean();
  std::string random;
  std::string marker;  // JSON "new"
  std::string method;
};
void WriteBaseMembers(nlohmann::ordered_json& j, const BaseRequestBean& bean);

// A new random integer from 0 inclusive to 999999 exclusive, in decimal.
std::string NewRandomNumberText();

// The answer envelope.
struct BaseResponseBean {
  int code = 0;
  std::string msg;
  std::string msgDetail;
};
void from_json(const nlohmann::json& j, BaseResponseBean& r);

struct BaseJsonResponseBean : BaseResponseBean {
  nlohmann::json data;
};
void from_json(const nlohmann::json& j, BaseJsonResponseBean& r);

}  // namespace VOQ
