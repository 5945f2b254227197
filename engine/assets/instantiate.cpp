#include "engine/assets/instantiate.h"

#include <vector>

namespace engine {
namespace {

struct Builder {
  World& world;
  const ComponentRegistry& registry;
  std::string& error;
  std::vector<PendingReference> references;

  // Creates `node` inactive under `parent` and fills it. Each child then gets its own active
  // flag, which under the still inactive root enables nothing; the root's flag is set by the
  // caller once references are resolved, and that enables the whole tree. On failure it stops,
  // leaving `error` set and the object inactive.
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
      const size_t before = references.size();
      const std::string problem =
          registry.Create(component.type, object, component.properties, references);
      for (size_t i = before; i < references.size(); ++i) references[i].owner = path;
      if (!problem.empty()) {
        error = "object \"" + path + "\": " + problem;
        return object;
      }
    }
    for (const PrefabNode& child : node.children) {
      GameObject& built = Build(child, &object, path);
      if (!error.empty()) return object;
      built.SetActive(child.active);
    }
    return object;
  }

  void ResolveReferences(const GameObject& root) {
    for (const PendingReference& reference : references) {
      const std::string problem = ResolveReference(reference, root, root.name());
      if (!problem.empty()) {
        error = "object \"" + reference.owner + "\": " + problem;
        return;
      }
    }
  }
};

}  // namespace

GameObject* InstantiatePrefab(World& world, const ComponentRegistry& registry,
                              const PrefabAsset& prefab, GameObject* parent, std::string& error) {
  error.clear();
  Builder builder{world, registry, error, {}};
  GameObject& root = builder.Build(prefab.root, parent, "");
  if (error.empty()) builder.ResolveReferences(root);
  if (error.empty()) {
    root.SetActive(prefab.root.active);
    return &root;
  }
  world.DestroyImmediate(root);
  error = "asset \"" + prefab.address + "\" (" + prefab.path.string() + "): " + error;
  return nullptr;
}

}  // namespace engine
