/*
 * Turns layout text into node trees and cuts single objects out of them; scene objects appear only
 * in Clone. Find reads an address, walks to the node at the path, copies that subtree and rebases
 * its references, and Clone then builds the copy as often as asked. The overload taking live
 * objects derives the path from their names and goes the same way. Each Find reads and parses the
 * whole layout again, so keep one LayoutTemplate for repeated clones.
 */
#include "game/screens/cashout/layout_template.h"

#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"

namespace game {
namespace {

// {"ref": "<prefix>/x"} becomes {"ref": "x"}, and {"ref": "<prefix>"} the new root ("").
void RebaseReferences(nlohmann::json& value, const std::string& prefix) {
  if (value.is_object()) {
    // Only an object whose sole member is a string "ref" counts as a reference; one with further
    // members is plain data and is searched member by member.
    if (value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
      const std::string path = value["ref"].get<std::string>();
      // With the prefix "Panel/Card", "Panel/Card/Icon" becomes "Icon" and "Panel/Card" becomes
      // "". "Panel/Card2" is left alone because the test includes the slash, and so are references
      // to objects outside the subtree.
      if (path == prefix)
        value["ref"] = "";
      else if (path.starts_with(prefix + "/"))
        value["ref"] = path.substr(prefix.size() + 1);
      return;
    }
    for (auto& [key, member] : value.items()) RebaseReferences(member, prefix);
  } else if (value.is_array()) {
    for (nlohmann::json& element : value) RebaseReferences(element, prefix);
  }
}

void RebaseReferences(engine::PrefabNode& node, const std::string& prefix) {
  for (engine::PrefabComponent& component : node.components)
    RebaseReferences(component.properties, prefix);
  for (engine::PrefabNode& child : node.children) RebaseReferences(child, prefix);
}

// Walks one name per level and compares whole names. An empty path gives the root; among siblings
// of the same name the first wins.
const engine::PrefabNode* FindNode(const engine::PrefabNode& root, std::string_view path) {
  const engine::PrefabNode* node = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const engine::PrefabNode* next = nullptr;
    for (const engine::PrefabNode& child : node->children)
      if (child.name == name) {
        next = &child;
        break;
      }
    if (!next) return nullptr;
    node = next;
    // The last name has no slash after it. Without this case npos + 1 would wrap to 0 and the same
    // name would be looked for again one level down.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

// The path of `object` below `root` ("A/B"), "" for the root itself.
std::string PathBelow(const engine::GameObject& root, const engine::GameObject& object) {
  std::string path;
  // Climbs from the object and puts each parent's name in front: "B", then "A/B". The result
  // matches the layout only while the live objects keep the names written there.
  for (const engine::GameObject* at = &object; at && at != &root; at = at->parent())
    path = path.empty() ? at->name() : at->name() + "/" + path;
  return path;
}

}  // namespace

std::optional<engine::PrefabAsset> LayoutTemplate::Read(const engine::AssetLoader& loader,
                                                        std::string_view address) {
  const auto fail = [address](const std::string& why) -> std::optional<engine::PrefabAsset> {
    engine::LogError("Prefab \"" + std::string(address) + "\": " + why);
    return std::nullopt;
  };
  const engine::TextFile file = loader.locator().ReadText(address);
  if (!file.ok()) return fail(file.error);
  // The false argument turns off exceptions, so malformed text comes back as a discarded value.
  const nlohmann::json json = nlohmann::json::parse(file.text, nullptr, false);
  if (json.is_discarded()) return fail("not JSON");
  engine::PrefabAsset prefab;
  std::string error;
  if (!engine::ReadPrefabNode(json, loader.registry(), prefab.root, error)) return fail(error);
  return prefab;
}

std::optional<LayoutTemplate> LayoutTemplate::Find(const engine::AssetLoader& loader,
                                                   std::string_view address,
                                                   std::string_view path) {
  std::optional<engine::PrefabAsset> layout = Read(loader, address);
  // Read has already logged the reason.
  if (!layout) return std::nullopt;
  const engine::PrefabNode* node = FindNode(layout->root, path);
  if (!node) {
    engine::LogError("Prefab \"" + std::string(address) + "\" has no object \"" +
                     std::string(path) + "\"");
    return std::nullopt;
  }
  LayoutTemplate found;
  // Copied, because node points into layout, which ends with this call.
  found.prefab_.root = *node;
  // A template may be switched off in its layout; its clones should still appear.
  found.prefab_.root.active = true;
  RebaseReferences(found.prefab_.root, std::string(path));
  return found;
}

std::optional<LayoutTemplate> LayoutTemplate::Find(const engine::AssetLoader& loader,
                                                   std::string_view address,
                                                   const engine::GameObject& root,
                                                   const engine::GameObject& object) {
  return Find(loader, address, PathBelow(root, object));
}

engine::GameObject* LayoutTemplate::Clone(const engine::AssetLoader& loader,
                                          engine::GameObject& parent) const {
  return loader.Instantiate(prefab_, &parent);
}

}  // namespace game
