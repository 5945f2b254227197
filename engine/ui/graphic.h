#pragma once

#include "engine/math/vec.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/tween/fade_target.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Where and how a graphic draws this frame: the canvas's order, the alpha of the canvas groups
// above it, and the screen height that turns canvas pixels (y up) into screen pixels (y down).
struct DrawContext {
  DrawList* list = nullptr;
  DrawOrder order;
  float groupAlpha = 1;
  float screenHeight = 0;
};

// A visible UI element: a colour, a raycast-target flag and a rectangle (the RectTransform on
// its object, added when missing). Selectables tint it through `SetTint` (pressed, disabled).
class Graphic : public Component, public FadeTarget {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const override { return color_.a; }
  void SetAlpha(float a) override { color_.a = a; }
  // Multiplied into the colour when drawing.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform& rectTransform() const;

  // Adds this frame's quads.
  virtual void Draw(const DrawContext& context) const = 0;

 protected:
  void Awake() override;
  // Colour with tint and group alpha.
  Color FinalColor(float groupAlpha) const;
  // A quad over a part of the element's own rect (pivot at the origin), in screen pixels.
  static DrawQuad QuadFor(const Affine2D& toCanvas, UiRect local, float screenHeight);

 private:
  Color color_;
  Color tint_;
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
