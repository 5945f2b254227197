#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the interface widgets component types of layout files: BackgroundChange, CustomToggle,
// CustomSlider, AvoidBtnDoubleClick, UGUIAnimation, PointerClickListener, EventTriggerListener,
// UIAdapter, IgnoreUIAdapter and FPS.
void RegisterWidgets(engine::ComponentRegistry& registry);

}  // namespace game
