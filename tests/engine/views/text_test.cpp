/*
 * Checks where a text places its glyph quads, how it wraps, and when it computes its layout again.
 * BoxFont has simple fixed measures, so positions can be worked out by hand, and its call counter
 * reveals layouts: a Draw() that leaves glyphCalls unchanged has reused the old one. Quads are
 * read by index after the draw list has been sorted.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace engine::ui {
namespace {

// Every glyph 10 pixels wide with a 10x10 picture; counts how often glyphs are asked for.
class BoxFont : public GlyphSource {
 public:
  // At the fixture's font size of 20 this returns 16, 4 and 20. The first value is what puts the
  // baseline 16 below the rect's top.
  FontMetrics Metrics(float size) override { return {size * 0.8f, size * 0.2f, size}; }
  GlyphInfo Glyph(char32_t codepoint, float) override {
    ++glyphCalls;
    // A space moves the pen on by 10 like other glyphs, but its picture is empty.
    if (codepoint == ' ') return {10, kWhiteTexture, {0, 0, 0, 0}, 0, 0};
    return {10, 7, {0, 0, 10, 10}, 0, -10};
  }
  int glyphCalls = 0;
};

class TextTest : public ::testing::Test {
 protected:
  TextTest() {
    canvasObject.AddComponent<RectTransform>();
    canvas = &canvasObject.AddComponent<Canvas>();
    GameObject& o = world.CreateObject("TMP_Label", &canvasObject);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({100, 40});
    rt.SetAnchoredPosition({50, 200});
    text = &o.AddComponent<Text>();
    text->SetFont(&font);
    text->SetFontSize(20);
    text->SetText("ab");
  }

  void Draw() {
    // Without this, quads of an earlier draw would stay in the list and shift the sizes and
    // indexes checked.
    list.Clear();
    text->Draw({&list, canvas->Order(), 1, 1280});
  }
  const DrawQuad& Quad(size_t i) const { return list.sorted(i); }

  World world;
  BoxFont font;
  GameObject& canvasObject = world.CreateObject("Canvas");
  Canvas* canvas = nullptr;
  Text* text = nullptr;
  DrawList list;
};

TEST_F(TextTest, IsNoRaycastTargetUnlessSet) {
  EXPECT_FALSE(text->raycastTarget());
}

TEST_F(TextTest, GlyphsSitInTheRectAndFollowItWithoutANewLayout) {
  Draw();
  list.Sort();
  ASSERT_EQ(list.size(), 2u);
  // The rect's top-left corner is canvas (50, 240), screen (50, 1040); the baseline is 16 down.
  EXPECT_FLOAT_EQ(Quad(0).corners[0].x, 50);
  // Baseline at 1040 + 16 = 1056, and the glyph's offset of -10 lifts its top to 1046.
  EXPECT_FLOAT_EQ(Quad(0).corners[0].y, 1046);
  EXPECT_FLOAT_EQ(Quad(1).corners[0].x, 60);

  const int calls = font.glyphCalls;
  text->rectTransform().SetAnchoredPosition({150, 200});
  text->SetAlpha(0.5f);
  text->SetTint({1, 0, 0, 1});
  Draw();
  list.Sort();
  EXPECT_EQ(font.glyphCalls, calls);  // moved, faded and tinted: the same layout
  EXPECT_FLOAT_EQ(Quad(0).corners[0].x, 150);
  EXPECT_FLOAT_EQ(Quad(0).tint.a, 0.5f);
  EXPECT_FLOAT_EQ(Quad(0).tint.g, 0);
}

TEST_F(TextTest, LaysOutAgainOnlyWhenTextSettingsOrSizeChange) {
  Draw();
  int calls = font.glyphCalls;
  text->SetText("ab");  // the same text
  Draw();
  EXPECT_EQ(font.glyphCalls, calls);

  // The + turns each lambda into a plain function pointer, which gives the entries the one common
  // type that the deduced list needs.
  const auto changes = {
      +[](Text& t) { t.SetText("abc"); },
      +[](Text& t) { t.SetFontSize(30); },
      +[](Text& t) {
        t.SetColor({0, 1, 0, 1});
      },
      +[](Text& t) {
        t.rectTransform().SetSizeDelta({60, 40});
      },
      +[](Text& t) { t.SetAlignment(TextAlign::Right); },
  };
  for (auto change : changes) {
    change(*text);
    Draw();
    EXPECT_GT(font.glyphCalls, calls);
    // The counter only grows, so moving the mark makes each change prove a layout of its own.
    calls = font.glyphCalls;
  }
}

TEST_F(TextTest, WrapsAtTheRectsWidthOnlyWhenWrapping) {
  // "aaaa bbbb" is 90 pixels and fits, and adding " cccc" would make 140, so the last word takes a
  // second line. No Draw() is needed before asking for the line count.
  text->SetText("aaaa bbbb cccc");  // 140 pixels on a 100-pixel rect
  EXPECT_EQ(text->lineCount(), 2);
  text->SetWrap(false);
  EXPECT_EQ(text->lineCount(), 1);
  EXPECT_FLOAT_EQ(text->contentSize().x, 140);
}

TEST_F(TextTest, DrawsNothingWithoutAFont) {
  text->SetFont(nullptr);
  Draw();
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace engine::ui
