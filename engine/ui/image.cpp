/*
 * Draws a sprite or a plain colour as quads over the element's rectangle. Draw picks the active
 * sprite and the rectangle once, then hands both to one of three routines by type; each adds its
 * quads to the context's list with the same tint and order. Native size and slice borders are
 * turned into canvas pixels by one shared scale.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine::ui {

namespace {

// Canvas pixels per texel: 100 over the sprite's pixelsPerUnit, so 200 gives 0.5. Zero or negative
// values fall back to 1, which avoids a division by zero.
float PixelScale(const Sprite& s) {
  return s.pixelsPerUnit > 0 ? Image::kReferencePixelsPerUnit / s.pixelsPerUnit : 1.0f;
}

}  // namespace

const Sprite* Image::activeSprite() const {
  if (override_) return &*override_;
  if (sprite_) return &*sprite_;
  return nullptr;
}

void Image::SetFillAmount(float amount) {
  // NaN is tested first because clamp would let it through: its comparisons with NaN are all
  // false.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Vec2 Image::NativeSize() const {
  const Sprite* s = activeSprite();
  if (!s) return {};
  const float k = PixelScale(*s);
  return {s->region.w * k, s->region.h * k};
}

void Image::SetNativeSize() {
  if (!activeSprite()) return;
  RectTransform& rt = rectTransform();
  // With both anchors equal the parent no longer stretches the rect, so the size delta is the
  // whole size.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(NativeSize());
}

void Image::Draw(const DrawContext& context) const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Affine2D m = rt->LocalToCanvas();
  const UiRect r = rt->rect();
  const Sprite* s = activeSprite();
  switch (type_) {
    case Type::Simple:
      DrawSimple(context, m, r, s);
      break;
    case Type::Sliced:
      // An all-zero border leaves only the middle cell to draw, so it goes the Simple way, as does
      // a missing sprite.
      if (s && border_ != SliceBorder{})
        DrawSliced(context, m, r, *s);
      else
        DrawSimple(context, m, r, s);
      break;
    case Type::Filled:
      DrawFilled(context, m, r, s);
      break;
  }
}

void Image::DrawSimple(const DrawContext& c, const Affine2D& m, UiRect r, const Sprite* s) const {
  DrawQuad q = QuadFor(m, r, c.screenHeight);
  if (s) {
    q.texture = s->texture;
    q.source = s->region;
  }
  q.tint = FinalColor(c.groupAlpha);
  c.list->Add(q, c.order);
}

void Image::DrawSliced(const DrawContext& c, const Affine2D& m, UiRect r, const Sprite& s) const {
  const float k = PixelScale(s);
  // Border sizes in canvas pixels, scaled down together on an axis where they do not fit.
  float left = border_.left * k, right = border_.right * k;
  float bottom = border_.bottom * k, top = border_.top * k;
  // Borders of 20 and 40 on a width of 30 get the factor 0.5 and become 10 and 20, leaving no
  // middle.
  if (left + right > r.width && left + right > 0) {
    const float f = r.width / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float f = r.height / (bottom + top);
    bottom *= f;
    top *= f;
  }
  // Columns and rows: canvas edges (y up) and texel edges (y down from the region's top).
  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
  const PixelRect g = s.region;
  const int us[4] = {g.x, g.x + border_.left, g.x + g.w - border_.right, g.x + g.w};
  // Row 0 is the bottom one, so vs falls as ys rises, and a cell's texel height is vs[row] minus
  // vs[row + 1].
  const int vs[4] = {g.y + g.h, g.y + g.h - border_.bottom, g.y + border_.top, g.y};
  const Color tint = FinalColor(c.groupAlpha);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const UiRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      const int tw = us[col + 1] - us[col], th = vs[row] - vs[row + 1];
      // A zero border, or a middle squeezed out, leaves an empty cell that adds no quad.
      if (cell.width <= 0 || cell.height <= 0 || tw <= 0 || th <= 0) continue;
      DrawQuad q = QuadFor(m, cell, c.screenHeight);
      q.texture = s.texture;
      q.source = {us[col], vs[row + 1], tw, th};
      q.tint = tint;
      c.list->Add(q, c.order);
    }
  }
}

void Image::DrawFilled(const DrawContext& c, const Affine2D& m, UiRect r, const Sprite* s) const {
  if (fillAmount_ <= 0) return;
  const float f = fillAmount_;
  UiRect part = r;
  PixelRect source = s ? s->region : PixelRect{0, 0, 1, 1};
  const PixelRect full = source;
  // Texels shown, rounded to whole texels but never fewer than one.
  auto texels = [f](int n) { return std::clamp(static_cast<int>(std::lround(n * f)), 1, n); };
  // Left and Bottom fill from the start of the axis, Right and Top from its end.
  const bool fromStart = fillOrigin_ == FillOrigin::Left || fillOrigin_ == FillOrigin::Bottom;
  if (fillMethod_ == FillMethod::Horizontal) {
    part.width = r.width * f;
    if (!fromStart) part.x = r.xMax() - part.width;
    if (s) {
      // For 10 texels at 0.25, 2.5 rounds to 3; filling from the right then starts at texel 7 of
      // the region.
      source.w = texels(full.w);
      if (!fromStart) source.x = full.x + full.w - source.w;
    }
  } else {
    part.height = r.height * f;
    if (!fromStart) part.y = r.yMax() - part.height;
    if (s) {  // texture rows run top-down: filling from the bottom keeps the last rows
      source.h = texels(full.h);
      if (fromStart) source.y = full.y + full.h - source.h;
    }
  }
  DrawQuad q = QuadFor(m, part, c.screenHeight);
  if (s) q.texture = s->texture;
  q.source = source;
  q.tint = FinalColor(c.groupAlpha);
  c.list->Add(q, c.order);
}

}  // namespace engine::ui
