/*
 * Tracks presses from pointer events and, in LateUpdate, turns the state into a tint on the target
 * graphic. Not being interactable wins over pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable_ && GroupsAllowInteraction(gameObject());
}

// The target is looked up by object id on each call, so an id that finds no object gives nullptr.
Graphic* Selectable::targetGraphic() const {
  if (!targetChosen_) return gameObject().GetComponent<Graphic>();
  if (targetId_ == 0) return nullptr;
  const GameObject* o = world().FindById(targetId_);
  return o ? o->GetComponent<Graphic>() : nullptr;
}

// The old graphic goes back to white because LateUpdate tints only the current target. Passing
// nullptr still counts as a choice and ends the fallback to the object's own graphic.
void Selectable::SetTargetGraphic(const Graphic* graphic) {
  if (Graphic* old = targetGraphic()) old->SetTint({1, 1, 1, 1});
  targetId_ = graphic ? graphic->gameObject().id() : 0;
  targetChosen_ = true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
}

void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
}

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else if (pressed_)
    g->SetTint(pressedColor);
  else
    g->SetTint(normalColor);
}

}  // namespace engine::ui
