// Rich text from anywhere (remote configuration, localized terms) through the tag parser and
// the layout: never a crash, every quad inside the laid-out block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/text_layout.h"

namespace {

// Computes its metrics and glyphs by arithmetic alone, so a run depends on nothing but the input
// bytes.
class FixedFont : public engine::GlyphSource {
 public:
  engine::FontMetrics Metrics(float size) override { return {0.8f * size, 0.2f * size, size}; }
  engine::GlyphInfo Glyph(char32_t codepoint, float size) override {
    engine::GlyphInfo g;
    // The advance is 0.5, 1 or 1.5 times the size: 'a' is 97, 97 % 3 is 1, so it advances by one
    // full size.
    g.advance = (codepoint % 3 + 1) * size / 2;
    // A space keeps the default source but still advances.
    if (codepoint != ' ') g.source = {0, 0, static_cast<int>(size / 2), static_cast<int>(size)};
    g.offsetY = -0.8f * size;
    return g;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  FixedFont font;
  engine::TextLayout layout;
  engine::TextBox box;
  // The first two bytes set up the box: a second byte of 5 turns wrapping on and picks alignment 5
  // / 2 % 3 = 2.
  box.width = static_cast<float>(data[0]);
  box.wrap = data[1] & 1;
  box.align = static_cast<engine::TextAlign>(data[1] / 2 % 3);
  const engine::Sprite icons[] = {{1, {0, 0, 10, 10}, {0.5f, 0.5f}, 100},
                                  {2, {0, 0, 30, 10}, {0.5f, 0.5f}, 100}};
  layout.Layout(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), box, font,
                icons);
  // Only vertical bounds are checked, with half a pixel of slack.
  for (const engine::DrawQuad& q : layout.quads())
    if (q.corners[2].y > box.y + layout.contentHeight() + 0.5f || q.corners[0].y < box.y - 0.5f)
      std::abort();
  return 0;
}
