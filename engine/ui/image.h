#pragma once

#include <optional>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Border of a 9-slice sprite, in texels from each edge of its region.
struct SliceBorder {
  int left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(SliceBorder, SliceBorder) = default;
};

// A sprite (or a plain colour) filling the element's rectangle.
// Simple stretches the sprite over the rect; Sliced keeps the border at its native size and
// stretches the middle; Filled shows the part `fillAmount` (0..1) of the sprite along an axis.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // Where the fill starts: Left or Bottom fill from the axis's start, Right or Top from its end.
  enum class FillOrigin { Left, Right, Bottom, Top };

  // Canvas pixels per texel at the sprite's own pixels per unit (100 texels per unit draw 1:1).
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
  void ClearSprite() { sprite_.reset(); }
  // Shown instead of the sprite while set (frame animations).
  const std::optional<Sprite>& overrideSprite() const { return override_; }
  void SetOverrideSprite(const Sprite& sprite) { override_ = sprite; }
  void ClearOverrideSprite() { override_.reset(); }
  // The override sprite when set, else the sprite, else nullptr.
  const Sprite* activeSprite() const;

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  SliceBorder border() const { return border_; }
  void SetBorder(SliceBorder b) { border_ = b; }

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN counts as 0.
  void SetFillAmount(float amount);

  // The active sprite's size in canvas pixels, (0, 0) without a sprite.
  Vec2 NativeSize() const;
  // Sizes the rect to the active sprite: the anchors collapse to their minimum and the size
  // becomes the native size. Nothing without a sprite.
  void SetNativeSize();

  void Draw(const DrawContext& context) const override;

 private:
  void DrawSimple(const DrawContext& c, const Affine2D& m, UiRect r, const Sprite* s) const;
  void DrawSliced(const DrawContext& c, const Affine2D& m, UiRect r, const Sprite& s) const;
  void DrawFilled(const DrawContext& c, const Affine2D& m, UiRect r, const Sprite* s) const;

  std::optional<Sprite> sprite_;
  std::optional<Sprite> override_;
  Type type_ = Type::Simple;
  SliceBorder border_;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1;
};

}  // namespace engine::ui
