#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

// A monospace font: at size 10 every glyph advances 10 and shows an 8x10 picture whose top is
// 8 above the baseline; everything scales with the size. The texture id is the size, so tests
// can tell sizes apart; a space has no picture.
class FakeFont : public GlyphSource {
 public:
  FontMetrics Metrics(float size) override { return {0.8f * size, 0.2f * size, 1.2f * size}; }
  GlyphInfo Glyph(char32_t codepoint, float size) override {
    ++glyphCalls;
    GlyphInfo g;
    g.advance = size;
    g.texture = static_cast<TextureId>(size);
    if (codepoint != ' ')
      g.source = {static_cast<int>(codepoint), 0, static_cast<int>(0.8f * size),
                  static_cast<int>(size)};
    g.offsetY = -0.8f * size;
    return g;
  }
  void Commit() override { ++commits; }
  int glyphCalls = 0;
  int commits = 0;
};

TextBox Box(float width, float height = 200) {
  TextBox box;
  box.x = 100;
  box.y = 50;
  box.width = width;
  box.height = height;
  box.fontSize = 10;
  return box;
}

// The characters of each line, read back from the quads (x in source.x holds the code point).
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines;
  float lastY = -1e9f;
  for (const DrawQuad& q : layout.quads()) {
    if (q.corners[0].y > lastY + 1) lines.emplace_back();
    lastY = q.corners[0].y;
    lines.back() += static_cast<char>(q.source.x);
  }
  return lines;
}

TEST(TextLayoutTest, BreaksLines) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
    int lineCount;
  } cases[] = {
      {"aaa bbb ccc", 75, true, {"aaabbb", "ccc"}, 2},
      {"aaa bbb ccc", 70, true, {"aaabbb", "ccc"}, 2},  // exactly fits
      {"aaa bbb ccc", 69, true, {"aaa", "bbb", "ccc"}, 3},
      {"abcdefghij", 35, true, {"abc", "def", "ghi", "j"}, 4},  // too long a word
      {"aaa bbb ccc", 20, false, {"aaabbbccc"}, 1},
      {"a\n\nb", 500, true, {"a", "b"}, 3},
      {"ab   cd", 40, true, {"ab", "cd"}, 2},  // spaces hang past the edge
      {"x", 1, true, {"x"}, 1},                // one glyph always fits a line
      {"", 100, true, {}, 0},
  };
  FakeFont font;
  TextLayout layout;
  for (const auto& c : cases) {
    TextBox box = Box(c.width);
    box.wrap = c.wrap;
    layout.Layout(c.text, box, font);
    EXPECT_EQ(Lines(layout), c.lines) << c.text << " in " << c.width;
    EXPECT_EQ(layout.lineCount(), c.lineCount) << c.text;
  }
}

TEST(TextLayoutTest, AlignsEachLineAndTheBlock) {
  FakeFont font;
  TextLayout layout;
  TextBox box = Box(100, 100);
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
    float firstX, secondX, top;
  } cases[] = {
      // Two lines, "aaaa" (40 wide) and "bb" (20), 24 high in all.
      {TextAlign::Left, TextVerticalAlign::Top, 100, 100, 50},
      {TextAlign::Center, TextVerticalAlign::Middle, 130, 140, 50 + 38},
      {TextAlign::Right, TextVerticalAlign::Bottom, 160, 180, 50 + 76},
  };
  for (const auto& c : cases) {
    box.align = c.align;
    box.verticalAlign = c.vertical;
    layout.Layout("aaaa\nbb", box, font);
    ASSERT_EQ(layout.quads().size(), 6u);
    EXPECT_FLOAT_EQ(layout.quads()[0].corners[0].x, c.firstX);
    EXPECT_FLOAT_EQ(layout.quads()[4].corners[0].x, c.secondX);
    EXPECT_FLOAT_EQ(layout.quads()[0].corners[0].y, c.top);  // baseline 8 down, glyph top 8 up
    EXPECT_FLOAT_EQ(layout.quads()[4].corners[0].y, c.top + 12);
  }
  EXPECT_FLOAT_EQ(layout.contentWidth(), 40);
  EXPECT_FLOAT_EQ(layout.contentHeight(), 24);
}

TEST(TextLayoutTest, SizeColourAndLineSpacingApply) {
  FakeFont font;
  TextLayout layout;
  TextBox box = Box(500);
  box.lineSpacing = 1.5f;
  layout.Layout("a<size=20><color=#ff0000>B</color></size>\nc", box, font);
  ASSERT_EQ(layout.quads().size(), 3u);
  const DrawQuad& small = layout.quads()[0];
  const DrawQuad& big = layout.quads()[1];
  EXPECT_EQ(big.texture, 20u);
  EXPECT_EQ(big.tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(small.tint, (Color{1, 1, 1, 1}));
  // Both share the baseline of the taller size (16 below the top).
  EXPECT_FLOAT_EQ(small.corners[0].y + 8, 50 + 16);
  EXPECT_FLOAT_EQ(big.corners[0].y + 16, 50 + 16);
  EXPECT_FLOAT_EQ(big.corners[0].x, 110);
  // The first line is 24 * 1.5 high.
  EXPECT_FLOAT_EQ(layout.quads()[2].corners[0].y, 50 + 36 + 8 - 8);
}

TEST(TextLayoutTest, InlineIconsUseTheSpriteSetAndMissingOnesShowTheTag) {
  FakeFont font;
  TextLayout layout;
  const Sprite icons[] = {{42, {0, 0, 40, 20}, {0.5f, 0.5f}, 100}};
  TextBox box = Box(500);
  box.color = {0.2f, 0.4f, 0.6f, 0.5f};
  layout.Layout("<sprite=0>5", box, font, icons);
  ASSERT_EQ(layout.quads().size(), 2u);
  const DrawQuad& icon = layout.quads()[0];
  EXPECT_EQ(icon.texture, 42u);
  EXPECT_EQ(icon.source, (PixelRect{0, 0, 40, 20}));
  EXPECT_EQ(icon.tint, (Color{1, 1, 1, 0.5f}));  // keeps its colours, fades with the text
  EXPECT_FLOAT_EQ(icon.corners[1].x - icon.corners[0].x, 20);  // line height 10, twice as wide
  EXPECT_FLOAT_EQ(icon.corners[3].y - icon.corners[0].y, 10);
  EXPECT_FLOAT_EQ(layout.quads()[1].corners[0].x, 120);  // the number after it

  layout.Layout("<sprite=1>5", box, font, icons);
  EXPECT_EQ(Lines(layout), std::vector<std::string>{"<sprite=1>5"});
  layout.Layout("<sprite=0>5", box, font);  // no sprite set at all
  EXPECT_EQ(Lines(layout), std::vector<std::string>{"<sprite=0>5"});
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBadBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"A\xC3\xA9", U"A\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x92\xB0", U"\U0001F4B0"},
      {"\xFF"
       "a",
       U"\uFFFDa"},
      {"\xC3", U"\uFFFD"},
      {"\xC0\xAF", U"\uFFFD"},      // over-long form: one bad sequence
      {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
      {"\xE2\x82"
       "a",
       U"\uFFFDa"},  // cut short: the next character survives
  };
  for (const auto& c : cases) {
    std::u32string got;
    for (size_t pos = 0; pos < c.text.size();) got += NextCodePoint(c.text, pos);
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(TextLayoutTest, RepeatedLayoutDoesNotAllocateAndCommitsOnce) {
  FakeFont font;
  TextLayout layout;
  DrawList list;
  list.Reserve(256);
  const char* text = "<sprite=0> 1,234.50 <color=#ffcc00>cash</color> to go\nnext line";
  const Sprite icons[] = {{3, {0, 0, 8, 8}, {0.5f, 0.5f}, 100}};
  layout.Layout(text, Box(120), font, icons);
  font.commits = 0;
  testing::AllocationCounter allocations;
  for (int i = 0; i < 3; ++i) {
    list.Clear();
    layout.Layout(text, Box(120), font, icons);
    layout.Submit(list, {DrawOrder::Space::Ui, 0, 0, 0}, {true, {0, 0, 10, 10}});
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(font.commits, 3);
  EXPECT_EQ(list.size(), layout.quads().size());
}

}  // namespace
}  // namespace engine
