#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/rich_text.h"
#include "engine/render/sprite.h"

namespace engine {

// Vertical measures of a font at one pixel size; descent is the distance below the baseline.
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineHeight = 0;
};

// Where a glyph's picture is and how it sits: its quad is `source`'s size, placed at
// (pen x + offsetX, baseline + offsetY) in pixels, y down. A glyph with nothing to show (a
// space) has an empty source.
struct GlyphInfo {
  float advance = 0;
  TextureId texture = kWhiteTexture;
  PixelRect source{0, 0, 0, 0};
  float offsetX = 0;
  float offsetY = 0;
};

// A font as the layout sees it. Glyph may draw new glyphs into an atlas; Commit then sends the
// atlas to the renderer (once per laid-out text, not per glyph).
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual FontMetrics Metrics(float size) = 0;
  virtual GlyphInfo Glyph(char32_t codepoint, float size) = 0;
  virtual void Commit() {}
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// The rectangle a text is laid out in (screen pixels, top-left origin) and how.
struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;
  float fontSize = 32;
  Color color;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;          // break lines at spaces (or inside a word too long for a line)
  float lineSpacing = 1.0f;  // multiple of the font's line height
};

// Lays out rich text into quads: glyphs and inline icons (icon N is `icons[N]`, drawn as tall
// as the line's font and untinted except for alpha), lines broken at "\n" and, with wrapping,
// where the next word would cross the box's right edge; each line aligned on its own, the block
// aligned vertically in the box. Storage is reused from one layout to the next.
class TextLayout {
 public:
  void Layout(std::string_view richText, const TextBox& box, GlyphSource& glyphs,
              std::span<const Sprite> icons = {});

  const std::vector<DrawQuad>& quads() const { return quads_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Size of the laid-out block (widest line, sum of line heights).
  float contentWidth() const { return contentWidth_; }
  float contentHeight() const { return contentHeight_; }

  // Adds the quads to a frame, each with `order` and `clip`.
  void Submit(DrawList& list, const DrawOrder& order, ClipRect clip = {}) const;

 private:
  struct Item {
    bool newline = false;
    bool space = false;
    float size = 0;
    Color color;
    float advance = 0;
    TextureId texture = kWhiteTexture;
    PixelRect source{0, 0, 0, 0};
    float offsetX = 0, offsetY = 0, width = 0, height = 0;
    int line = 0;
    float x = 0;
  };
  struct Line {
    size_t first = 0, end = 0;
    float width = 0, ascent = 0, height = 0;
  };

  void AddGlyphs(std::string_view text, float size, Color color, GlyphSource& glyphs);
  void BreakLines(const TextBox& box);
  void MeasureLines(const TextBox& box, GlyphSource& glyphs);
  void EmitQuads(const TextBox& box);

  std::vector<TextRun> runs_;
  std::vector<Item> items_;
  std::vector<Line> lines_;
  std::vector<DrawQuad> quads_;
  float contentWidth_ = 0;
  float contentHeight_ = 0;
};

// Next code point of UTF-8 text at `pos` (advanced past it); U+FFFD for a bad sequence.
char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace engine
