/*
 * Registers the game's interface widget classes, one after another, with the component registry
 * the caller passes in.
 */
#include "game/ui/widgets.h"

#include "game/ui/avoid_btn_double_click.h"
#include "game/ui/background_change.h"
#include "game/ui/custom_slider.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/fps_overlay.h"
#include "game/ui/pointer_listeners.h"
#include "game/ui/ugui_animation.h"
#include "game/ui/ui_adapter.h"

namespace game {

// A new widget needs its header included above and its own Register call here; nothing is
// discovered automatically in this function.
void RegisterWidgets(engine::ComponentRegistry& registry) {
  BackgroundChange::Register(registry);
  CustomToggle::Register(registry);
  CustomSlider::Register(registry);
  AvoidBtnDoubleClick::Register(registry);
  UGUIAnimation::Register(registry);
  PointerClickListener::Register(registry);
  EventTriggerListener::Register(registry);
  UIAdapter::Register(registry);
  IgnoreUIAdapter::Register(registry);
  FPS::Register(registry);
}

}  // namespace game
