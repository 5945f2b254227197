#include "engine/assets/component_properties.h"

#include <limits>

namespace engine {
namespace {

const nlohmann::json& NullJson() {
  static const nlohmann::json null;
  return null;
}

bool ReadFloats(const nlohmann::json& value, size_t minCount, size_t maxCount, float* out) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

}  // namespace

bool ReadVec3(const nlohmann::json& value, Vec3& out) {
  float v[3] = {out.x, out.y, out.z};
  if (!ReadFloats(value, 2, 3, v)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

ComponentProperties::ComponentProperties(std::string_view componentType,
                                         const nlohmann::json& properties)
    : type_(componentType), properties_(properties) {}

bool ComponentProperties::Has(std::string_view key) const {
  return properties_.is_object() && properties_.contains(key);
}

const nlohmann::json* ComponentProperties::Find(std::string_view key) {
  if (!properties_.is_object()) return nullptr;
  const auto it = properties_.find(key);
  if (it == properties_.end()) return nullptr;
  read_.emplace(key);
  return &*it;
}

void ComponentProperties::WrongKind(std::string_view key, std::string_view expected) {
  Fail(key, "must be " + std::string(expected));
}

void ComponentProperties::Fail(std::string_view key, std::string_view problem) {
  if (error_.empty())
    error_ = "component \"" + type_ + "\": property \"" + std::string(key) + "\" " +
             std::string(problem);
}

void ComponentProperties::Read(std::string_view key, bool& out) {
  if (const auto* v = Find(key)) {
    if (v->is_boolean())
      out = v->get<bool>();
    else
      WrongKind(key, "true or false");
  }
}

void ComponentProperties::Read(std::string_view key, int& out) {
  if (const auto* v = Find(key)) {
    bool fits = false;
    if (v->is_number_unsigned())
      fits = v->get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
    else if (v->is_number_integer())
      fits = v->get<int64_t>() >= std::numeric_limits<int>::min() &&
             v->get<int64_t>() <= std::numeric_limits<int>::max();
    if (fits)
      out = static_cast<int>(v->get<int64_t>());
    else
      WrongKind(key, "a whole number");
  }
}

void ComponentProperties::Read(std::string_view key, float& out) {
  if (const auto* v = Find(key)) {
    if (v->is_number())
      out = v->get<float>();
    else
      WrongKind(key, "a number");
  }
}

void ComponentProperties::Read(std::string_view key, double& out) {
  if (const auto* v = Find(key)) {
    if (v->is_number())
      out = v->get<double>();
    else
      WrongKind(key, "a number");
  }
}

void ComponentProperties::Read(std::string_view key, std::string& out) {
  if (const auto* v = Find(key)) {
    if (v->is_string())
      out = v->get<std::string>();
    else
      WrongKind(key, "a string");
  }
}

void ComponentProperties::Read(std::string_view key, Vec2& out) {
  if (const auto* v = Find(key)) {
    float xy[2];
    if (ReadFloats(*v, 2, 2, xy))
      out = {xy[0], xy[1]};
    else
      WrongKind(key, "an array of 2 numbers");
  }
}

void ComponentProperties::Read(std::string_view key, Vec3& out) {
  if (const auto* v = Find(key)) {
    if (!ReadVec3(*v, out)) WrongKind(key, "an array of 2 or 3 numbers");
  }
}

void ComponentProperties::Read(std::string_view key, Color& out) {
  if (const auto* v = Find(key)) {
    float rgba[4] = {1, 1, 1, 1};
    if (ReadFloats(*v, 3, 4, rgba))
      out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    else
      WrongKind(key, "an array of 3 or 4 numbers");
  }
}

const nlohmann::json& ComponentProperties::ReadRaw(std::string_view key) {
  const auto* v = Find(key);
  return v ? *v : NullJson();
}

void ComponentProperties::ReadReference(std::string_view key, ReferenceResolver resolve) {
  const auto* v = Find(key);
  if (!v) return;
  const bool wellFormed =
      v->is_object() && v->size() == 1 && v->contains("ref") && (*v)["ref"].is_string();
  if (!wellFormed) {
    WrongKind(key, "a reference {\"ref\": \"Path/To/Object\"}");
    return;
  }
  references_.push_back(
      {type_, std::string(key), (*v)["ref"].get<std::string>(), {}, std::move(resolve)});
}

std::string ResolveReference(const PendingReference& reference, const GameObject& root,
                             std::string_view rootPath) {
  const std::string where =
      "component \"" + reference.componentType + "\": property \"" + reference.property + "\" ";
  GameObject* target = root.Find(reference.path);
  const std::string fullPath =
      reference.path.empty() ? std::string(rootPath) : std::string(rootPath) + "/" + reference.path;
  if (!target)
    return where + "refers to \"" + reference.path + "\": no object \"" + fullPath +
           "\" in the tree";
  const std::string problem = reference.resolve(*target);
  if (!problem.empty()) return where + "refers to object \"" + fullPath + "\", which " + problem;
  return {};
}

std::string ComponentProperties::Finish() const {
  if (!error_.empty()) return error_;
  if (!properties_.is_object()) return {};
  for (const auto& [key, value] : properties_.items())
    if (!read_.contains(key))
      return "component \"" + type_ + "\": unknown property \"" + key + "\"";
  return {};
}

}  // namespace engine
