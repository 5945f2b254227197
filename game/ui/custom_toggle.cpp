/*
 * Swaps two objects to match a toggle's state. Register takes the references from the layout, Init
 * subscribes to the toggle, and every value change then reaches ShowState.
 */
#include "game/ui/custom_toggle.h"

#include <string>
#include <utility>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"

namespace game {

void CustomToggle::Register(engine::ComponentRegistry& registry) {
  registry.Register<CustomToggle>(
      "CustomToggle", [](CustomToggle& look, engine::ComponentProperties& p) {
        p.ReadReference("on", [&look](engine::GameObject& target) -> std::string {
          look.on = &target;
          return {};
        });
        p.ReadReference("off", [&look](engine::GameObject& target) -> std::string {
          look.off = &target;
          return {};
        });
        p.ReadReference("tg", "Toggle",
                        std::function<void(engine::ui::Toggle&)>(
                            [&look](engine::ui::Toggle& toggle) { look.tg = &toggle; }));
      });
}

// Call it once: a second call adds the listeners again, and action would run twice per change. It
// does not apply the current state, so the objects stay as they are until the first change or a
// direct ShowState.
void CustomToggle::Init(std::function<void(bool)> action) {
  // A toggle set by the layout takes precedence over the one on this object.
  if (!tg) tg = gameObject().GetComponent<engine::ui::Toggle>();
  if (!tg) return;
  // An empty function is skipped because calling one would throw.
  if (action) tg->AddValueChangedListener(std::move(action));
  tg->AddValueChangedListener([this](bool isOn) { ShowState(isOn); });
}

void CustomToggle::ShowState(bool isOn) const {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}

}  // namespace game
