/*
 * Folds canvas group settings down the parent chain and lists the canvases in drawing order.
 * GroupsAbove recurses to the root first, then applies each object's own groups on the way back.
 */
#include "engine/ui/canvas_walk.h"

namespace engine::ui {

GroupState ApplyGroups(const GameObject& object, GroupState above) {
  for (const auto& c : object.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (!group || !group->enabled()) continue;
    // Alphas multiply: 0.5 above and 0.5 here give 0.25. Once blocksRaycasts is false, no lower
    // group can turn it back on.
    above.alpha *= group->alpha();
    above.blocksRaycasts = above.blocksRaycasts && group->blocksRaycasts();
  }
  return above;
}

GroupState GroupsAbove(const GameObject& object) {
  const GroupState higher = object.parent() ? GroupsAbove(*object.parent()) : GroupState{};
  return ApplyGroups(object, higher);
}

void CollectCanvases(const World& world, std::vector<Canvas*>& canvases) {
  canvases.clear();
  world.ForEachRoot([&](const GameObject& root) { root.GetComponentsInChildren(canvases); });
  // Insertion sort: stable, and no allocation for the handful of canvases a screen has.
  for (size_t i = 1; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    size_t j = i;
    while (j > 0 && canvases[j - 1]->sortingOrder() > c->sortingOrder()) {
      canvases[j] = canvases[j - 1];
      --j;
    }
    canvases[j] = c;
  }
}

}  // namespace engine::ui
