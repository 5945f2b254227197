/*
 * Stores the hole's centre and half sizes by name, and in LateUpdate turns them into rectangles
 * for the child pieces. The setters only store, so several changes between two layouts cost one,
 * and the hole follows a value that is being animated. The four sides share the same clamped
 * edges, so they meet without gap or overlap.
 */
#include "game/screens/guide/guide_material.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"

namespace game {

void GuideMaterial::Register(engine::ComponentRegistry& registry) {
  registry.Register<GuideMaterial>("GuideMaterial",
                                   [](GuideMaterial& material, engine::ComponentProperties& p) {
                                     std::string holeName = "Rect";
                                     p.Read("hole", holeName);
                                     if (holeName == "Circle")
                                       material.hole = Hole::Circle;
                                     else if (holeName != "Rect")
                                       p.Fail("hole", "must be \"Rect\" or \"Circle\"");
                                   });
}

void GuideMaterial::SetVector(std::string_view name, engine::Vec3 value) {
  if (name == "_Center") center_ = value;
}

void GuideMaterial::SetFloat(std::string_view name, float value) {
  if (name == "_Slider") slider_ = value;
  if (name == "_SliderX") sliderX_ = value;
  if (name == "_SliderY") sliderY_ = value;
}

float GuideMaterial::GetFloat(std::string_view name) const {
  if (name == "_Slider") return slider_;
  if (name == "_SliderX") return sliderX_;
  if (name == "_SliderY") return sliderY_;
  // An unknown name reads as 0, just as SetFloat ignores one.
  return 0;
}

engine::ui::UiRect GuideMaterial::HoleBox() const {
  const float hx = hole == Hole::Circle ? slider_ : sliderX_;
  const float hy = hole == Hole::Circle ? slider_ : sliderY_;
  return {center_.x - hx, center_.y - hy, 2 * hx, 2 * hy};
}

void GuideMaterial::LateUpdate() {
  const engine::Vec2 screen = engine::ui::ScreenSize(world());
  const engine::ui::UiRect box = HoleBox();
  // On a 1000 x 2000 screen, a box from (700, 400) to (1100, 600) gives left 700, right 1000,
  // bottom 400 and top 600: Right has width 0, Bottom is 300 x 400 and Top 300 x 1400. Taking left
  // and bottom as lower limits keeps sizes from going negative when the hole is off the screen.
  const float left = std::clamp(box.x, 0.0f, screen.x);
  const float right = std::clamp(box.xMax(), left, screen.x);
  const float bottom = std::clamp(box.y, 0.0f, screen.y);
  const float top = std::clamp(box.yMax(), bottom, screen.y);
  Place("Left", {0, 0, left, screen.y});
  Place("Right", {right, 0, screen.x - right, screen.y});
  Place("Bottom", {left, 0, right - left, bottom});
  Place("Top", {left, top, right - left, screen.y - top});
  // Takes the unclamped box, as squeezing it to the screen would distort the disc.
  Place("Corners", box);
}

void GuideMaterial::Place(std::string_view child, engine::ui::UiRect rect) const {
  engine::GameObject* piece = gameObject().Find(child);
  auto* transform = piece ? piece->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!transform) return;
  // With anchors and pivot in the lower left corner, the rectangle's size and minimum can be used
  // as they are.
  transform->SetAnchors({0, 0}, {0, 0});
  transform->SetPivot({0, 0});
  transform->SetSizeDelta(rect.size());
  transform->SetAnchoredPosition(rect.min());
}

}  // namespace game
