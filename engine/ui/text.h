#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Rich text drawn in the element's rectangle through a font: inline "<sprite=N>" icons from the
// text's sprite set, "<size=N>" and "<color=#RRGGBB>" tags. The colour's alpha and the tint are
// applied when drawing, so fades and pressed states never lay the text out again; the layout is
// redone only when the text, its settings or the rectangle's size change. Not a raycast target
// unless set.
class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);

  // The font glyphs come from (not owned); without one nothing is drawn.
  GlyphSource* font() const { return font_; }
  void SetFont(GlyphSource* font);

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlign alignment() const { return align_; }
  void SetAlignment(TextAlign align);
  TextVerticalAlign verticalAlignment() const { return verticalAlign_; }
  void SetVerticalAlignment(TextVerticalAlign align);
  // Breaks lines that would cross the right edge of the rectangle.
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // Icon N of "<sprite=N>" is sprites[N].
  const std::vector<Sprite>& sprites() const { return sprites_; }
  void SetSprites(std::vector<Sprite> sprites);

  // The laid-out block's size in canvas pixels (lays the text out when needed).
  Vec2 contentSize() const;
  int lineCount() const;

  void Draw(const DrawContext& context) const override;

 private:
  // Lays the text out again when anything it depends on changed since the last time.
  void EnsureLayout() const;
  void MarkDirty() { dirty_ = true; }

  std::string text_;
  GlyphSource* font_ = nullptr;
  float fontSize_ = 32;
  TextAlign align_ = TextAlign::Left;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Top;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  std::vector<Sprite> sprites_;

  // The layout cache: quads in a box at the origin, for the colour and size they were made for.
  mutable TextLayout layout_;
  mutable bool dirty_ = true;
  mutable Color laidOutColor_;
  mutable Vec2 laidOutSize_;
};

}  // namespace engine::ui
