/*
 * Keeps plain pointers to the toggles that joined through Toggle::SetGroup and turns the others
 * off when one turns on. Whichever side is destroyed first cuts the link.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

bool ToggleGroup::AnyTogglesOn() const {
  return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

Toggle* ToggleGroup::ActiveToggleOtherThan(const Toggle& toggle) const {
  for (Toggle* t : toggles_)
    if (t != &toggle && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
    toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &toggle), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(const Toggle& on, bool notify) {
  // Lifted during the loop so that Toggle::Set cannot force a toggle back on, even if a listener
  // has meanwhile turned `on` off.
  const bool allow = allowSwitchOff_;
  allowSwitchOff_ = true;
  // Listeners may change toggles_, so the loop walks a copy and skips toggles that have since
  // left.
  const std::vector<Toggle*> toggles = toggles_;
  for (Toggle* t : toggles) {
    if (t == &on || std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = allow;
}

void ToggleGroup::OnDestroy() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

}  // namespace engine::ui
