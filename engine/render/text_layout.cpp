/*
 * Turns rich text into positioned quads in stages that share items_ and lines_. Runs become items
 * with sizes and advances, BreakLines gives each item a line and an x, MeasureLines sums up each
 * line, and EmitQuads adds alignment and the baseline. The stages must run in that order, since
 * each reads what the one before wrote. Submit can then add the stored quads to a draw list.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

// `pos` must be below text.size() on entry. At least one byte is consumed per call, so a loop over
// bad text still ends. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks a sequence is not consumed, so the next call starts on it and a valid
    // character after a cut-off one survives.
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  // Smallest value that needs each number of extra bytes. C0 80 decodes to 0, below 0x80, so this
  // overlong form is refused, as are surrogates and values past 0x10FFFF.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

void TextLayout::AddGlyphs(std::string_view text, float size, Color color, GlyphSource& glyphs) {
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = NextCodePoint(text, pos);
    Item item;
    item.size = size;
    item.color = color;
    // The break stays in the list as an item with its font size, so MeasureLines can give a line
    // holding nothing else its height.
    if (cp == '\n') {
      item.newline = true;
      items_.push_back(item);
      continue;
    }
    // Dropped, so "\r\n" makes a single break.
    if (cp == '\r') continue;
    item.space = cp == ' ' || cp == '\t';
    // A tab is looked up as a space and advances by the same width.
    const GlyphInfo glyph = glyphs.Glyph(cp == '\t' ? U' ' : cp, size);
    item.advance = glyph.advance;
    item.texture = glyph.texture;
    item.source = glyph.source;
    item.offsetX = glyph.offsetX;
    item.offsetY = glyph.offsetY;
    item.width = static_cast<float>(glyph.source.w);
    item.height = static_cast<float>(glyph.source.h);
    items_.push_back(item);
  }
}

// Walks the items once, with x as the pen position on the current line. With advances of 10 and a
// width of 50, "ab cdef" overflows at e (50 + 10 > 50): c and d move from 30 and 40 to 0 and 10,
// and e lands at 20.
void TextLayout::BreakLines(const TextBox& box) {
  int line = 0;
  size_t lineStart = 0;
  long lastSpace = -1;  // last space of the current line, where it may break
  float x = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.newline) {
      item.line = line++;
      item.x = x;
      lineStart = i + 1;
      lastSpace = -1;
      x = 0;
      continue;
    }
    // Spaces don't start a new line, so they may hang past the edge. The test against lineStart
    // keeps the first item of a line in place even if it is wider than the box; otherwise it would
    // leave an empty line behind.
    if (box.wrap && !item.space && i > lineStart && x + item.advance > box.width) {
      ++line;
      if (lastSpace >= static_cast<long>(lineStart)) {
        // The word after the last space moves down whole.
        lineStart = static_cast<size_t>(lastSpace) + 1;
        // When the space is directly before item i there is no earlier part of the word to move,
        // and the shift is the whole pen position, which brings x to 0.
        const float shift = lineStart < i ? items_[lineStart].x : x;
        for (size_t j = lineStart; j < i; ++j) {
          items_[j].line = line;
          items_[j].x -= shift;
        }
        x -= shift;
      } else {
        lineStart = i;  // a word wider than the box breaks where it overflows
        x = 0;
      }
      lastSpace = -1;
    }
    item.line = line;
    item.x = x;
    x += item.advance;
    if (item.space) lastSpace = static_cast<long>(i);
  }
}

void TextLayout::MeasureLines(const TextBox& box, GlyphSource& glyphs) {
  lines_.clear();
  const int count = items_.empty() ? 0 : items_.back().line + 1;
  size_t i = 0;
  for (int l = 0; l < count; ++l) {
    Line line;
    line.first = i;
    float ascent = 0, lineHeight = 0;
    float measured = 0;
    // Line numbers never fall along items_, so one index walks all lines and each takes a
    // contiguous range.
    for (; i < items_.size() && items_[i].line == l; ++i) {
      const Item& item = items_[i];
      const FontMetrics m = glyphs.Metrics(item.size);
      // offsetY is negative above the baseline, so an item reaching higher than the font's ascent
      // pushes the baseline down instead of sticking out of the line.
      ascent = std::max({ascent, m.ascent, item.newline ? 0.0f : -item.offsetY});
      lineHeight = std::max({lineHeight, m.lineHeight, item.height});
      // Trailing spaces don't count, so they don't pull centred or right-aligned text to the left.
      // Inner spaces count through the x of the item after them.
      if (!item.newline && !item.space) measured = std::max(measured, item.x + item.advance);
    }
    if (line.first == i) {  // a line with nothing on it, between two breaks
      const FontMetrics m = glyphs.Metrics(box.fontSize);
      ascent = m.ascent;
      lineHeight = m.lineHeight;
    }
    line.end = i;
    line.width = measured;
    line.ascent = ascent;
    // Spacing scales the line's height but not its ascent, so the first baseline of a top-aligned
    // block stays put.
    line.height = lineHeight * box.lineSpacing;
    lines_.push_back(line);
  }
  contentWidth_ = 0;
  contentHeight_ = 0;
  for (const Line& line : lines_) {
    contentWidth_ = std::max(contentWidth_, line.width);
    contentHeight_ += line.height;
  }
}

void TextLayout::EmitQuads(const TextBox& box) {
  quads_.clear();
  float top = box.y;
  // A block of 40 in a box of 100 starts 30 down. One taller than the box gets a negative offset
  // and sticks out equally at both ends.
  if (box.verticalAlign == TextVerticalAlign::Middle) top += (box.height - contentHeight_) * 0.5f;
  if (box.verticalAlign == TextVerticalAlign::Bottom) top += box.height - contentHeight_;
  for (const Line& line : lines_) {
    float left = box.x;
    if (box.align == TextAlign::Center) left += (box.width - line.width) * 0.5f;
    if (box.align == TextAlign::Right) left += box.width - line.width;
    const float baseline = top + line.ascent;
    for (size_t i = line.first; i < line.end; ++i) {
      const Item& item = items_[i];
      // Spaces and glyphs without a picture have already done their part through the advance.
      if (item.newline || item.source.w <= 0 || item.source.h <= 0) continue;
      const float x0 = left + item.x + item.offsetX, y0 = baseline + item.offsetY;
      DrawQuad q;
      q.corners[0] = {x0, y0};
      q.corners[1] = {x0 + item.width, y0};
      q.corners[2] = {x0 + item.width, y0 + item.height};
      q.corners[3] = {x0, y0 + item.height};
      q.texture = item.texture;
      q.source = item.source;
      q.tint = item.color;
      quads_.push_back(q);
    }
    top += line.height;
  }
}

void TextLayout::Layout(std::string_view richText, const TextBox& box, GlyphSource& glyphs,
                        std::span<const Sprite> icons) {
  ParseRichText(richText, box.fontSize, box.color, runs_);
  items_.clear();
  for (const TextRun& run : runs_) {
    if (run.kind == TextRun::Kind::Text) {
      AddGlyphs(run.text, run.size, run.color, glyphs);
      continue;
    }
    // The height check also guards the division that sets the icon's width.
    if (run.icon < 0 || static_cast<size_t>(run.icon) >= icons.size() ||
        icons[run.icon].region.h <= 0) {
      AddGlyphs(run.text, run.size, run.color, glyphs);  // no such icon: show the tag
      continue;
    }
    const Sprite& icon = icons[run.icon];
    const FontMetrics m = glyphs.Metrics(run.size);
    Item item;
    item.size = run.size;
    // The icon spans the font's ascent to its descent and keeps its proportions: with ascent 20
    // and descent 5, a 64x32 region becomes 50 wide and 25 high.
    item.height = m.ascent + m.descent;
    item.width =
        item.height * static_cast<float>(icon.region.w) / static_cast<float>(icon.region.h);
    item.advance = item.width;
    item.offsetY = -m.ascent;
    item.texture = icon.texture;
    item.source = icon.region;
    item.color = {1, 1, 1, run.color.a};
    items_.push_back(item);
  }
  // Every glyph has been requested by now, so one commit covers the whole text; the later stages
  // ask only for metrics.
  glyphs.Commit();
  BreakLines(box);
  MeasureLines(box, glyphs);
  EmitQuads(box);
}

void TextLayout::Submit(DrawList& list, const DrawOrder& order, ClipRect clip) const {
  // Copies each quad, so the clip doesn't stick to quads_ and the same layout can be submitted
  // again with another one.
  for (DrawQuad q : quads_) {
    q.clip = clip;
    list.Add(q, order);
  }
}

}  // namespace engine
