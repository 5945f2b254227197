/*
 * Draws and measures text with TtfFont on a SoftwareRenderer, then checks pixels, quads and atlas
 * counts. Glyph lookups fill one atlas per rounded pixel size, and the tests call Commit before
 * they ask the renderer for an atlas's bounds. A font whose file is absent still gives a line
 * height, so layout works without pictures.
 */
#include "engine/render/ttf_font.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {

// Counts pixels with red above 128 inside the rectangle, or outside it when wantInside is false.
// Right and bottom edges are exclusive: {10, 10, 5, 5} covers 10 to 14 on both axes.
int InkedPixels(const Image& image, PixelRect inside, bool wantInside) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const bool in =
          x >= inside.x && x < inside.x + inside.w && y >= inside.y && y < inside.y + inside.h;
      if (in == wantInside && image.At(x, y).r > 128) ++n;
    }
  return n;
}

TEST(TtfFontTest, DrawsDejaVuTextInsideItsBox) {
  SoftwareRenderer renderer(200, 60);
  TtfFont font(renderer);
  ASSERT_TRUE(font.ok());
  const FontMetrics m = font.Metrics(24);
  EXPECT_GT(m.ascent, 15);
  EXPECT_GT(m.descent, 2);
  EXPECT_GE(m.lineHeight, m.ascent + m.descent);

  TextLayout layout;
  TextBox box;
  box.x = 10;
  box.y = 10;
  box.width = 180;
  box.height = 40;
  box.fontSize = 24;
  layout.Layout("Cash 12.50", box, font);
  EXPECT_EQ(layout.quads().size(), 9u);  // the space has no picture
  EXPECT_GT(layout.contentWidth(), 80);
  EXPECT_LT(layout.contentWidth(), 180);
  DrawList list;
  layout.Submit(list, {DrawOrder::Space::Ui, 0, 0, 0});
  list.Sort();
  EXPECT_EQ(renderer.DrawFrame(list, {0, 0, 0, 1}).drawCalls, 1u);  // one atlas
  // The cast cuts the width down to whole pixels; the extra 2 leave room for ink at the right
  // edge.
  const PixelRect inkArea{10, 10, static_cast<int>(layout.contentWidth()) + 2,
                          static_cast<int>(layout.contentHeight())};
  EXPECT_GT(InkedPixels(renderer.target(), inkArea, true), 150);
  EXPECT_EQ(InkedPixels(renderer.target(), inkArea, false), 0);
}

TEST(TtfFontTest, CachesGlyphsPerPixelSize) {
  SoftwareRenderer renderer(4, 4);
  TtfFont font(renderer);
  const GlyphInfo a = font.Glyph('A', 20);
  EXPECT_GT(a.advance, 5);
  EXPECT_GT(a.source.w, 5);
  EXPECT_NE(a.texture, kWhiteTexture);
  EXPECT_EQ(font.Glyph('A', 20.2f).source, a.source);  // rounds to the same pixel size
  const GlyphInfo big = font.Glyph('A', 40);
  EXPECT_NE(big.texture, a.texture);
  EXPECT_GT(big.source.h, a.source.h);
  EXPECT_EQ(font.atlasCount(), 2u);
  font.Glyph('A', 0);  // sizes are kept in range
  font.Glyph('A', 1e9f);
  EXPECT_EQ(font.atlasCount(), 4u);
  font.Commit();
  EXPECT_GT(renderer.TextureBounds(a.texture).h, 0);
  EXPECT_EQ(font.Glyph(' ', 20).source.w, 0);
}

TEST(TtfFontTest, ManyGlyphsGrowTheAtlasWithoutMovingOldOnes) {
  SoftwareRenderer renderer(4, 4);
  TtfFont font(renderer);
  const GlyphInfo first = font.Glyph('W', 64);
  // Asks for 350 code points at one size. GlyphInfo copies taken earlier hold pixel rectangles, so
  // a glyph moved by the growth would leave them showing the wrong picture.
  for (char32_t c = 0x21; c < 0x17F; ++c) font.Glyph(c, 64);
  font.Commit();
  EXPECT_EQ(font.Glyph('W', 64).source, first.source);
  EXPECT_GT(renderer.TextureBounds(first.texture).h, 64);
}

TEST(TtfFontTest, MissingFontFileLaysOutWithoutPictures) {
  SoftwareRenderer renderer(4, 4);
  ScopedLogCapture log;
  TtfFont font(renderer, "/nonexistent/font.ttf");
  TextLayout layout;
  TextBox box;
  box.width = 500;
  layout.Layout("abc", box, font);
  // A second layout at another size must not report the absent file again, so the error count
  // stays at 1.
  layout.Layout("<size=50>def", box, font);
  EXPECT_FALSE(font.ok());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(layout.quads().empty());
  EXPECT_GT(layout.contentHeight(), 0);
}

}  // namespace
}  // namespace engine
