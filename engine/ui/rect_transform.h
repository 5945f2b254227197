#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// The rectangle of a UI element, laid out inside its parent's rectangle. The anchors (0..1 of
// the parent's size) give an anchor box; `sizeDelta` is how much larger than that box the
// element is, `anchoredPosition` moves its pivot away from the pivot's place in the box. The
// anchored position is the object's local position (x, y), so move tweens move the element;
// the object's local scale and z rotation apply around the pivot.
//
// An element on a Canvas object is the whole screen; one with no rectangle above it is laid out
// inside the screen. Coordinates are canvas pixels: origin bottom-left, y up.
class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  void SetAnchoredPosition(Vec2 v);

  // The corners of the element relative to its anchor box's corners: offsetMin from the box's
  // bottom-left, offsetMax from its top-right. Setting one keeps the other.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The rectangle in the element's own space, the pivot at the origin.
  UiRect rect() const;
  // Element space to canvas pixels, through every parent.
  Affine2D LocalToCanvas() const;
  // The corners in canvas pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  // The axis-aligned bounds of the corners in canvas pixels.
  UiRect CanvasRect() const;
  // Whether a canvas point lies on the element (rotation and scale included).
  bool ContainsCanvasPoint(Vec2 point) const;

 private:
  struct Frame {
    UiRect rect;      // own rect, pivot at the origin
    Affine2D matrix;  // own space to canvas
  };
  Frame Compute() const;
  bool IsCanvasRoot() const;
  const RectTransform* ParentRect() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
