#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/prefab.h"

namespace engine {
class AssetLoader;
class GameObject;
}  // namespace engine

namespace game {

// Reads prefabs at once, as a screen needs them while it opens: a whole content address, or one
// object of it (a template written in a view layout, cloned as many times as the screen needs).
class LayoutTemplate {
 public:
  // The object tree at `address`; nothing (logged) when it cannot be read.
  static std::optional<engine::PrefabAsset> Read(const engine::AssetLoader& loader,
                                                 std::string_view address);
  // The object at `path` ("Panel/Card") of the tree at `address`, as a tree of its own: its
  // references to objects inside it are rewritten to start from it. Nothing (logged) when the
  // address cannot be read or has no such object.
  static std::optional<LayoutTemplate> Find(const engine::AssetLoader& loader,
                                            std::string_view address, std::string_view path);

  // The same for `object`, a part of the tree built from `address` whose root is `root` (a view
  // finding the template among its own children).
  static std::optional<LayoutTemplate> Find(const engine::AssetLoader& loader,
                                            std::string_view address,
                                            const engine::GameObject& root,
                                            const engine::GameObject& object);

  // A new copy under `parent`, active; null (logged) when it cannot be built.
  engine::GameObject* Clone(const engine::AssetLoader& loader, engine::GameObject& parent) const;

 private:
  engine::PrefabAsset prefab_;
};

}  // namespace game
