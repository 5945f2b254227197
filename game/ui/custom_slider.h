#pragma once

#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

// The look of a slider: a filled image and a knob at the end of the fill.
class CustomSlider : public engine::Component {
 public:
  // Registers "CustomSlider" for layout files: "knob" and "fill" (references).
  static void Register(engine::ComponentRegistry& registry);

  engine::ui::RectTransform* knob = nullptr;
  engine::ui::Image* fill = nullptr;

  // Fills `value` (clamped to 0..1) of the slider and puts the knob that far along its width.
  void SetFill(float value) const;
};

}  // namespace game
