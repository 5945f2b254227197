/*
 * Turns a pointer click into a listener run, guarded by state.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine::ui
