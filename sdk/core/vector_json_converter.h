#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/math/vec.h"

namespace VOQ {

// Vectors with components x, y (2D), x, y, z (3D) or x, y, z, w (4D), of int or float.
template <class V>
concept JsonVector = requires(V v) {
  v.x;
  v.y;
}
&&(std::is_same_v<decltype(V::x), float> || std::is_same_v<decltype(V::x), int>);

// Writes vectors as JSON objects {"x", "y"[, "z"[, "w"]]} and reads them back. Integer
// components are written as integers; float components as floats or, with a decimal count, cut
// down to that many decimals (floor(c * 10^count) / 10^count).
class VectorJsonConverter {
 public:
  VectorJsonConverter() = default;
  explicit VectorJsonConverter(int decimals) : truncate_(true), decimals_(decimals) {}

  bool truncates() const { return truncate_; }
  int decimals() const { return decimals_; }

  template <JsonVector V>
  nlohmann::json Write(const V& v) const {
    nlohmann::json out = nlohmann::json::object();
    out["x"] = Component(v.x);
    out["y"] = Component(v.y);
    if constexpr (requires { v.z; }) out["z"] = Component(v.z);
    if constexpr (requires { v.w; }) out["w"] = Component(v.w);
    return out;
  }

  // Missing members stay zero; a value that is not an object, or a component that is not a
  // number, throws nlohmann::json::type_error.
  template <JsonVector V>
  V Read(const nlohmann::json& json) const {
    if (!json.is_object())
      throw nlohmann::json::type_error::create(302, "a vector must be a JSON object", &json);
    V v{};
    ReadMember(json, "x", v.x);
    ReadMember(json, "y", v.y);
    if constexpr (requires { v.z; }) ReadMember(json, "z", v.z);
    if constexpr (requires { v.w; }) ReadMember(json, "w", v.w);
    return v;
  }

 private:
  nlohmann::json Component(int c) const { return c; }
  nlohmann::json Component(float c) const {
    if (truncate_) {
      const double scale = std::pow(10.0, decimals_);
      return std::floor(static_cast<double>(c) * scale) / scale;
    }
    // The float's shortest decimal text, so 0.1f is written 0.1 rather than 0.10000000149...
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, c).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
  }

  template <class C>
  static void ReadMember(const nlohmann::json& json, const char* name, C& out) {
    if (const auto it = json.find(name); it != json.end() && !it->is_null()) out = it->get<C>();
  }

  bool truncate_ = false;
  int decimals_ = 0;
};

}  // namespace VOQ

// Records that hold engine vectors write them through the converter without truncation.
namespace nlohmann {

template <>
struct adl_serializer<engine::Vec2> {
  static void to_json(json& j, const engine::Vec2& v) { j = VOQ::VectorJsonConverter().Write(v); }
  static void from_json(const json& j, engine::Vec2& v) {
    v = VOQ::VectorJsonConverter().Read<engine::Vec2>(j);
  }
};

template <>
struct adl_serializer<engine::Vec3> {
  static void to_json(json& j, const engine::Vec3& v) { j = VOQ::VectorJsonConverter().Write(v); }
  static void from_json(const json& j, engine::Vec3& v) {
    v = VOQ::VectorJsonConverter().Read<engine::Vec3>(j);
  }
};

}  // namespace nlohmann
