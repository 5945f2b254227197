/*
 * Builds the object tree of an address for a moment, copies each child's sprite into a map under
 * the child's name, and destroys the tree again. The result is all or nothing: one bad child
 * discards the pictures gathered so far.
 */
#include "game/screens/cashout/picture_set.h"

#include <memory>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/screens/cashout/layout_template.h"

namespace game {

std::optional<PictureSet> LoadPictureSet(engine::AssetLoader& loader, std::string_view address) {
  const auto fail = [address](const std::string& why) -> std::optional<PictureSet> {
    engine::LogError("Pictures \"" + std::string(address) + "\": " + why);
    return std::nullopt;
  };
  std::optional<engine::PrefabAsset> prefab = LayoutTemplate::Read(loader, address);
  if (!prefab) return std::nullopt;
  // Switched off before building, so no picture is active during the tree's short life.
  for (engine::PrefabNode& child : prefab->root.children) child.active = false;

  engine::GameObject* tree = loader.Instantiate(*prefab);
  if (!tree) return fail("cannot be built");
  PictureSet pictures;
  std::string problem;
  for (const std::unique_ptr<engine::GameObject>& child : tree->children()) {
    const auto* image = child->GetComponent<engine::ui::Image>();
    if (!image || !image->sprite()) {
      // Leaves the loop instead of returning, so that the tree is destroyed on this path too.
      problem = "\"" + child->name() + "\" has no picture";
      break;
    }
    // emplace refuses a key that exists, which is how a repeated name is noticed.
    if (!pictures.emplace(child->name(), *image->sprite()).second) {
      problem = "two pictures are named \"" + child->name() + "\"";
      break;
    }
  }
  tree->world().DestroyImmediate(*tree);
  if (!problem.empty()) return fail(problem);
  return pictures;
}

}  // namespace game
