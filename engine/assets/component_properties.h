#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

// The properties of one component in an object tree file, read by the component's factory.
// Each Read fills its target only when the key is present and of the right kind; a wrong kind,
// a factory's own Fail, or a key nobody read is an error, so a typo in a file never passes
// silently.
class ComponentProperties {
 public:
  // `properties` must outlive the reader; a null value reads as no properties.
  ComponentProperties(std::string_view componentType, const nlohmann::json& properties);

  bool Has(std::string_view key) const;
  void Read(std::string_view key, bool& out);
  void Read(std::string_view key, int& out);
  void Read(std::string_view key, float& out);
  void Read(std::string_view key, double& out);
  void Read(std::string_view key, std::string& out);
  void Read(std::string_view key, Vec2& out);   // [x, y]
  void Read(std::string_view key, Vec3& out);   // [x, y] (z kept) or [x, y, z]
  void Read(std::string_view key, Color& out);  // [r, g, b] or [r, g, b, a]
  // Any JSON value, for a property with its own structure; null when absent.
  const nlohmann::json& ReadRaw(std::string_view key);

  // Records a problem the factory found with a property's value.
  void Fail(std::string_view key, std::string_view problem);

  // The first problem, with any unread keys counted as unknown; empty when all is well.
  std::string Finish() const;

 private:
  const nlohmann::json* Find(std::string_view key);
  void WrongKind(std::string_view key, std::string_view expected);

  std::string type_;
  const nlohmann::json& properties_;
  std::set<std::string, std::less<>> read_;
  std::string error_;
};

// Reads [x, y] or [x, y, z] into `out`, keeping its z when only two numbers are given; false
// (and `out` unchanged) when the value is not such an array.
bool ReadVec3(const nlohmann::json& value, Vec3& out);

}  // namespace engine
