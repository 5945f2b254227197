/*
 * Locks a button on click and counts the lock down in Update. Start hooks the click listener,
 * which sets remaining_, and Update reopens the button.
 */
#include "game/ui/avoid_btn_double_click.h"

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace game {

void AvoidBtnDoubleClick::Register(engine::ComponentRegistry& registry) {
  registry.Register<AvoidBtnDoubleClick>(
      "AvoidBtnDoubleClick", [](AvoidBtnDoubleClick& guard, engine::ComponentProperties& p) {
        p.Read("delayTime", guard.delayTime);
        // Zero passes this check and unlocks at the next Update that sees the lock.
        if (guard.delayTime < 0) p.Fail("delayTime", "must not be negative");
      });
}

void AvoidBtnDoubleClick::Start() {
  button_ = gameObject().GetComponent<engine::ui::Button>();
  // Without a button no listener is added, so isLocked_ stays false and Update returns early.
  if (!button_) return;
  button_->AddClickListener([this] {
    button_->SetInteractable(false);
    isLocked_ = true;
    remaining_ = delayTime;
  });
}

void AvoidBtnDoubleClick::Update() {
  if (!isLocked_) return;
  // With 0.5 seconds and frames of 0.2, remaining_ goes 0.3, 0.1, -0.1 and the third update
  // unlocks.
  remaining_ -= static_cast<float>(world().time().deltaTime);
  if (remaining_ > 0) return;
  isLocked_ = false;
  if (button_) button_->SetInteractable(true);
}

}  // namespace game
