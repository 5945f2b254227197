/*
 * Keeps a hole as either a fixed rectangle or a target's id, each setter clearing the other, and
 * rejects raycasts that fall inside it. The target is looked up by id on every query, so its
 * current bounds count.
 */
#include "engine/ui/hole_filter.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void HoleFilter::SetHoleRect(UiRect canvasRect) {
  rect_ = canvasRect;
  targetId_ = 0;
}

void HoleFilter::SetHoleTarget(const RectTransform& target) {
  rect_.reset();
  targetId_ = target.gameObject().id();
}

std::optional<UiRect> HoleFilter::hole() const {
  if (rect_) return rect_;
  if (targetId_ == 0) return std::nullopt;
  const GameObject* target = world().FindById(targetId_);
  const RectTransform* rt = target ? target->GetComponent<RectTransform>() : nullptr;
  if (!rt) return std::nullopt;
  return rt->CanvasRect();
}

bool HoleFilter::IsRaycastLocationValid(Vec2 screenPoint,
                                        const OrthoProjection& canvasCamera) const {
  const std::optional<UiRect> h = hole();
  if (!h) return true;
  // The hole is in canvas pixels, so the screen point is converted first.
  const Vec2 p = canvasCamera.ScreenToWorld({screenPoint.x, screenPoint.y, 0}).xy();
  return !h->Contains(p);
}

}  // namespace engine::ui
