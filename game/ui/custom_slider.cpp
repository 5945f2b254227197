/*
 * Draws a slider value by setting the fill amount and moving the knob to match. The layout
 * supplies both parts through Register, and SetFill copes with either one missing.
 */
#include "game/ui/custom_slider.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

void CustomSlider::Register(engine::ComponentRegistry& registry) {
  registry.Register<CustomSlider>(
      "CustomSlider", [](CustomSlider& slider, engine::ComponentProperties& p) {
        p.ReadReference("knob", "RectTransform",
                        std::function<void(engine::ui::RectTransform&)>(
                            [&slider](engine::ui::RectTransform& rect) { slider.knob = &rect; }));
        p.ReadReference("fill", "Image",
                        std::function<void(engine::ui::Image&)>(
                            [&slider](engine::ui::Image& image) { slider.fill = &image; }));
      });
}

void CustomSlider::SetFill(float value) const {
  // Clamped first so that fill and knob use the same value: 1.4 becomes 1 for both.
  value = std::clamp(value, 0.0f, 1.0f);
  if (fill) fill->SetFillAmount(value);
  // The width comes from this object's rectangle, not the fill's, and is read on every call. After
  // a resize the knob stays put until the next SetFill.
  const auto* own = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!knob || !own) return;
  // A value of 0.25 on a width of 200 puts the knob at x = 50.
  const float x = value * own->rect().width;
  knob->SetAnchoredPosition({x, 0});
  engine::LogDebug(std::to_string(x));
}

}  // namespace game
