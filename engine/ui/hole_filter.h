#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

class RectTransform;

// A raycast filter for a mask with a hole: the element takes the pointer everywhere except
// inside the hole, so a press there reaches what lies beneath. The hole is a fixed canvas
// rectangle or the current bounds of a target element. Without a hole the mask takes all.
class HoleFilter : public Component, public RaycastFilter {
 public:
  void SetHoleRect(UiRect canvasRect);
  // Follows the target as it moves; a destroyed target leaves no hole.
  void SetHoleTarget(const RectTransform& target);
  // The hole in canvas pixels now, if there is one.
  std::optional<UiRect> hole() const;

  bool IsRaycastLocationValid(Vec2 screenPoint, const OrthoProjection& canvasCamera) const override;

 private:
  std::optional<UiRect> rect_;
  uint64_t targetId_ = 0;  // object of the target element; 0 for none
};

}  // namespace engine::ui
