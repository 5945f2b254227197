/*
 * Walks from an object up to its root and returns false at the first enabled group that is not
 * interactable.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine::ui {

bool GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group && group->enabled() && !group->interactable()) return false;
    }
  }
  return true;
}

}  // namespace engine::ui
