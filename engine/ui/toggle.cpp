/*
 * Holds an on/off state that clicks and setters change through Set, which applies the group's
 * rule, updates the check graphic, has the group turn the others off and then runs the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Unregister(*this);
  group_ = group;
  if (group_) {
    group_->Register(*this);
    if (isOn_) group_->NotifyToggleOn(*this, true);
  }
}

void Toggle::SetCheckGraphic(const Graphic* graphic) {
  checkId_ = graphic ? graphic->gameObject().id() : 0;
  ShowCheck();
}

void Toggle::ShowCheck() const {
  if (checkId_ == 0) return;
  const GameObject* o = world().FindById(checkId_);
  if (Graphic* g = o ? o->GetComponent<Graphic>() : nullptr) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  // In a group that must keep one toggle on, the last toggle that is on stays on.
  if (!on && isOn_ && group_ && group_->IsActiveAndEnabled() && !group_->allowSwitchOff() &&
      group_->ActiveToggleOtherThan(*this) == nullptr)
    on = true;
  // A refused switch-off also ends here, since `on` was put back to true: no listener runs.
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheck();
  if (on && group_ && group_->IsActiveAndEnabled()) group_->NotifyToggleOn(*this, notify);
  // Runs after the group's work, so the listeners of toggles turned off there come first.
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

// The group keeps a plain pointer to this toggle, so it must be dropped here.
void Toggle::OnDestroy() {
  if (group_) group_->Unregister(*this);
  group_ = nullptr;
}

}  // namespace engine::ui
