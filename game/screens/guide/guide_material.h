#pragma once

#include <string_view>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The look of a guide mask: the screen darkened everywhere but a hole around "_Center", a
// rectangle of half size "_SliderX" x "_SliderY" or a circle of radius "_Slider" (canvas
// pixels). Its children draw it: "Top", "Bottom", "Left" and "Right" cover the screen around the
// hole's box, and a circle hole adds "Corners", a dark square with a clear disc, over the box.
class GuideMaterial : public engine::Component {
 public:
  enum class Hole { Rect, Circle };

  // Registers "GuideMaterial" for layout files: "hole" ("Rect" or "Circle").
  static void Register(engine::ComponentRegistry& registry);

  Hole hole = Hole::Rect;

  void SetVector(std::string_view name, engine::Vec3 value);
  void SetFloat(std::string_view name, float value);
  engine::Vec3 center() const { return center_; }
  float GetFloat(std::string_view name) const;

  // The hole's bounding box in canvas pixels.
  engine::ui::UiRect HoleBox() const;

 protected:
  void LateUpdate() override;

 private:
  void Place(std::string_view child, engine::ui::UiRect rect) const;

  engine::Vec3 center_;
  float slider_ = 0;
  float sliderX_ = 0;
  float sliderY_ = 0;
};

}  // namespace game
