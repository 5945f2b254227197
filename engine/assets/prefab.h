#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/component_registry.h"
#include "engine/math/vec.h"

namespace engine {

// One component of an object tree: its type name and its properties (a JSON object, or null).
struct PrefabComponent {
  std::string type;
  nlohmann::json properties;
};

// One object of an object tree, as read from its file (docs/content-formats.md).
struct PrefabNode {
  std::string name;
  bool active = true;
  std::string tag = "Untagged";
  int layer = 0;
  Vec3 position;
  Vec3 eulerAngles;
  Vec3 scale = Vec3::One();
  std::vector<PrefabComponent> components;
  std::vector<PrefabNode> children;
};

// An object tree loaded from a file, ready to be instantiated any number of times.
struct PrefabAsset : Asset {
  static constexpr AssetKind kKind = AssetKind::Prefab;
  PrefabNode root;
};

// Reads an object tree from parsed JSON. Every component type must be known to `registry`
// (its properties are checked when instantiated). On failure `error` names the object path
// ("Board/Slot_3") and what is wrong.
bool ReadPrefabNode(const nlohmann::json& json, const ComponentRegistry& registry, PrefabNode& out,
                    std::string& error);

}  // namespace engine
