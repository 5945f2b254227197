#include "engine/ui/text.h"

#include <utility>

#include "engine/scene/game_object.h"

namespace engine::ui {

Text::Text() {
  SetRaycastTarget(false);
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  MarkDirty();
}

void Text::SetFont(GlyphSource* font) {
  font_ = font;
  MarkDirty();
}

void Text::SetFontSize(float size) {
  fontSize_ = size;
  MarkDirty();
}

void Text::SetAlignment(TextAlign align) {
  align_ = align;
  MarkDirty();
}

void Text::SetVerticalAlignment(TextVerticalAlign align) {
  verticalAlign_ = align;
  MarkDirty();
}

void Text::SetWrap(bool on) {
  wrap_ = on;
  MarkDirty();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  MarkDirty();
}

void Text::SetSprites(std::vector<Sprite> sprites) {
  sprites_ = std::move(sprites);
  MarkDirty();
}

Vec2 Text::contentSize() const {
  EnsureLayout();
  return {layout_.contentWidth(), layout_.contentHeight()};
}

int Text::lineCount() const {
  EnsureLayout();
  return layout_.lineCount();
}

void Text::EnsureLayout() const {
  if (!font_) return;
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const UiRect r = rt ? rt->rect() : UiRect{};
  const Vec2 size{r.width, r.height};
  // Alpha is applied when drawing, so only a change of hue needs a new layout.
  const Color base{color().r, color().g, color().b, 1};
  if (!dirty_ && size == laidOutSize_ && base == laidOutColor_) return;
  TextBox box;
  box.width = size.x;
  box.height = size.y;
  box.fontSize = fontSize_;
  box.color = base;
  box.align = align_;
  box.verticalAlign = verticalAlign_;
  box.wrap = wrap_;
  box.lineSpacing = lineSpacing_;
  layout_.Layout(text_, box, *font_, sprites_);
  laidOutSize_ = size;
  laidOutColor_ = base;
  dirty_ = false;
}

void Text::Draw(const DrawContext& context) const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt || !font_) return;
  EnsureLayout();
  const Affine2D m = rt->LocalToCanvas();
  const UiRect r = rt->rect();
  // The layout holds the text's own hues (and the tags' colours); what is left is the tint,
  // the colour's alpha and the canvas groups' alpha.
  const Color final = FinalColor(context.groupAlpha);
  const Color own{tint().r, tint().g, tint().b, final.a};
  auto screen = [&](Vec2 boxPoint) {
    // Box pixels run y down from the rect's top-left corner.
    const Vec3 p = m.Apply({r.x + boxPoint.x, r.yMax() - boxPoint.y, 0});
    return Vec2{p.x, context.screenHeight - p.y};
  };
  for (const DrawQuad& laidOut : layout_.quads()) {
    DrawQuad q = laidOut;
    for (Vec2& corner : q.corners) corner = screen(corner);
    q.tint = {q.tint.r * own.r, q.tint.g * own.g, q.tint.b * own.b, q.tint.a * own.a};
    context.list->Add(q, context.order);
  }
}

}  // namespace engine::ui
