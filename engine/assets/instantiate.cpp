#include "engine/assets/instantiate.h"

namespace engine {
namespace {

struct Builder {
  World& world;
  const ComponentRegistry& registry;
  std::string& error;

  // Creates `node` inactive under `parent`, fills it, then gives it its own active flag. Under
  // the still inactive root that enables nothing; the root's own flag, set last, enables the
  // whole tree. On failure it stops, leaving `error` set and the object inactive.
  GameObject& Build(const PrefabNode& node, GameObject* parent, const std::string& parentPath) {
    GameObject& object = world.CreateObject(node.name, parent);
    object.SetActive(false);
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    object.SetLocalPosition(node.position);
    object.SetLocalEulerAngles(node.eulerAngles);
    object.SetLocalScale(node.scale);
    for (const PrefabComponent& component : node.components) {
      const std::string problem = registry.Create(component.type, object, component.properties);
      if (!problem.empty()) {
        error = "object \"" + path + "\": " + problem;
        return object;
      }
    }
    for (const PrefabNode& child : node.children) {
      Build(child, &object, path);
      if (!error.empty()) return object;
    }
    object.SetActive(node.active);
    return object;
  }
};

}  // namespace

GameObject* InstantiatePrefab(World& world, const ComponentRegistry& registry,
                              const PrefabAsset& prefab, GameObject* parent, std::string& error) {
  error.clear();
  Builder builder{world, registry, error};
  GameObject& root = builder.Build(prefab.root, parent, "");
  if (error.empty()) return &root;
  world.DestroyImmediate(root);
  error = "asset \"" + prefab.address + "\" (" + prefab.path.string() + "): " + error;
  return nullptr;
}

}  // namespace engine
