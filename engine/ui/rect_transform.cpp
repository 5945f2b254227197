/*
 * Turns anchors, pivot, size delta and the object's local transform into a rectangle and a matrix
 * to canvas pixels. Compute does this by recursing up through the parent rectangles to a canvas or
 * the screen; nothing is cached, so a query sees the current transforms and pays for the whole
 * chain. The rectangle, matrix, corner, bounds and hit-test queries read its result, while the
 * offset accessors need only size delta, pivot and anchored position.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_screen.h"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const {
  return gameObject().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  const Vec3 p = gameObject().localPosition();
  gameObject().SetLocalPosition({v.x, v.y, p.z});
}

bool RectTransform::IsCanvasRoot() const {
  return gameObject().GetComponent<Canvas>() != nullptr;
}

// Only the direct parent counts: when it has no RectTransform, Compute lays the element out
// against the screen.
const RectTransform* RectTransform::ParentRect() const {
  const GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Frame RectTransform::Compute() const {
  if (IsCanvasRoot()) {
    const Vec2 screen = ScreenSize(world());
    return {{0, 0, screen.x, screen.y}, {}};
  }
  Frame parent;
  if (const RectTransform* p = ParentRect()) {
    parent = p->Compute();
  } else {
    const Vec2 screen = ScreenSize(world());
    parent = {{0, 0, screen.x, screen.y}, {}};
  }
  const UiRect& pr = parent.rect;
  // Example in x: a parent 200 wide with pivot 0.5 spans -100 to 100. Anchors 0 and 1 with size
  // delta -20 give a width of 180, and anchored position 10 puts a centred pivot at 10, so the
  // element spans -80 to 100 in the parent.
  const Vec2 boxMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  const Vec2 boxMax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  const Vec2 size = boxMax - boxMin + sizeDelta_;
  const Vec2 reference{Lerp(boxMin.x, boxMax.x, pivot_.x), Lerp(boxMin.y, boxMax.y, pivot_.y)};
  const Vec2 pivotAt = reference + anchoredPosition();
  const Vec3 scale = gameObject().localScale();
  const Affine2D local =
      Affine2D::Compose({pivotAt.x, pivotAt.y, 0}, gameObject().localEulerAngles().z, scale);
  // The rectangle starts at minus pivot times size, which puts the pivot at the origin, so the
  // local rotation and scale turn about it.
  return {{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}, parent.matrix * local};
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

// The pivot moves by the share of the change that keeps offsetMax still. With pivot 0.5, size
// delta 100 and position 0 the offsets are -50 and 50; setting -30 gives size delta 80 and
// position 10, so offsetMax is still 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  sizeDelta_ = sizeDelta_ - offset;
  SetAnchoredPosition(anchoredPosition() +
                      Vec2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  SetAnchoredPosition(anchoredPosition() + Vec2{offset.x * pivot_.x, offset.y * pivot_.y});
}

UiRect RectTransform::rect() const {
  return Compute().rect;
}

Affine2D RectTransform::LocalToCanvas() const {
  return Compute().matrix;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  const Frame f = Compute();
  const UiRect& r = f.rect;
  out[0] = f.matrix.Apply({r.x, r.y, 0}).xy();
  out[1] = f.matrix.Apply({r.x, r.yMax(), 0}).xy();
  out[2] = f.matrix.Apply({r.xMax(), r.yMax(), 0}).xy();
  out[3] = f.matrix.Apply({r.xMax(), r.y, 0}).xy();
}

UiRect RectTransform::CanvasRect() const {
  Vec2 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsCanvasPoint(Vec2 point) const {
  const Frame f = Compute();
  const Affine2D& m = f.matrix;
  // Such a matrix has no usable inverse, so the element takes no points.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // collapsed to a line or point
  const Vec3 local = f.matrix.Inverse().Apply({point.x, point.y, 0});
  return f.rect.Contains(local.xy());
}

}  // namespace engine::ui
