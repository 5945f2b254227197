#include "engine/assets/prefab.h"

#include "engine/assets/component_properties.h"

namespace engine {
namespace {

// Deeper trees are refused rather than read with unbounded recursion.
constexpr int kMaxDepth = 64;

struct Reader {
  const ComponentRegistry& registry;
  std::string& error;

  bool Fail(const std::string& path, const std::string& problem) {
    error = "object \"" + path + "\": " + problem;
    return false;
  }

  bool ReadVector(const nlohmann::json& node, const char* key, const std::string& path, Vec3& out) {
    const auto it = node.find(key);
    if (it == node.end()) return true;
    if (ReadVec3(*it, out)) return true;
    return Fail(path, std::string("\"") + key + "\" must be an array of 2 or 3 numbers");
  }

  bool ReadComponents(const nlohmann::json& list, const std::string& path, PrefabNode& out) {
    if (!list.is_array()) return Fail(path, "\"components\" must be an array");
    for (const auto& entry : list) {
      if (!entry.is_object()) return Fail(path, "each component must be an object");
      for (const auto& [key, value] : entry.items())
        if (key != "type" && key != "properties")
          return Fail(path, "unknown component key \"" + key + "\"");
      const auto type = entry.find("type");
      if (type == entry.end() || !type->is_string())
        return Fail(path, "each component needs a \"type\" string");
      const std::string typeName = type->get<std::string>();
      if (!registry.Contains(typeName))
        return Fail(path, "unknown component type \"" + typeName + "\"");
      nlohmann::json properties;
      if (const auto p = entry.find("properties"); p != entry.end()) {
        if (!p->is_object())
          return Fail(path, "\"properties\" of \"" + typeName + "\" must be an object");
        properties = *p;
      }
      out.components.push_back({typeName, std::move(properties)});
    }
    return true;
  }

  bool ReadNode(const nlohmann::json& node, const std::string& parentPath, int depth,
                PrefabNode& out) {
    const std::string here = parentPath.empty() ? "(root)" : parentPath + "/?";
    if (depth > kMaxDepth)
      return Fail(here, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!node.is_object()) return Fail(here, "must be a JSON object");
    const auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
      return Fail(here, "needs a non-empty \"name\" string");
    out.name = name->get<std::string>();
    const std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;

    for (const auto& [key, value] : node.items()) {
      if (key == "name" || key == "position" || key == "eulerAngles" || key == "scale") continue;
      if (key == "active") {
        if (!value.is_boolean()) return Fail(path, "\"active\" must be true or false");
        out.active = value.get<bool>();
      } else if (key == "tag") {
        if (!value.is_string()) return Fail(path, "\"tag\" must be a string");
        out.tag = value.get<std::string>();
      } else if (key == "layer") {
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31)
          return Fail(path, "\"layer\" must be a whole number from 0 to 31");
        out.layer = value.get<int>();
      } else if (key == "components") {
        if (!ReadComponents(value, path, out)) return false;
      } else if (key == "children") {
        if (!value.is_array()) return Fail(path, "\"children\" must be an array");
        out.children.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i)
          if (!ReadNode(value[i], path, depth + 1, out.children[i])) return false;
      } else {
        return Fail(path, "unknown key \"" + key + "\"");
      }
    }
    return ReadVector(node, "position", path, out.position) &&
           ReadVector(node, "eulerAngles", path, out.eulerAngles) &&
           ReadVector(node, "scale", path, out.scale);
  }
};

}  // namespace

bool ReadPrefabNode(const nlohmann::json& json, const ComponentRegistry& registry, PrefabNode& out,
                    std::string& error) {
  error.clear();
  Reader reader{registry, error};
  return reader.ReadNode(json, "", 0, out);
}

}  // namespace engine
