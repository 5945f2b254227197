/*
 * Draws small UI trees into a draw list and checks the quads that come out: their screen box, the
 * texels they show and their tint. Tests set up images through the fixture, then call Draw, which
 * collects and sorts the quads of one pass, so a quad's index is its place in the paint order.
 * Images are placed with y going up from the canvas's bottom edge, while screen boxes and texel
 * rects count y downwards: on the 1280-high screen a canvas height of 260 appears as 1020.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

// A quad read back in screen pixels: left, top, right, bottom.
struct Box {
  float left, top, right, bottom;
};
// Corners 0 and 2 are read as top-left and bottom-right, which describes the whole quad only while
// it isn't rotated.
Box BoxOf(const DrawQuad& q) {
  return {q.corners[0].x, q.corners[0].y, q.corners[2].x, q.corners[2].y};
}
void ExpectBox(const DrawQuad& q, Box want) {
  const Box b = BoxOf(q);
  EXPECT_NEAR(b.left, want.left, 1e-3f);
  EXPECT_NEAR(b.top, want.top, 1e-3f);
  EXPECT_NEAR(b.right, want.right, 1e-3f);
  EXPECT_NEAR(b.bottom, want.bottom, 1e-3f);
}

class ImageTest : public UiTest {
 protected:
  // Each call starts a fresh list and copies the quads out, so they outlive the list. Sort has to
  // come before sorted(i) is read.
  std::vector<DrawQuad> Draw() {
    DrawList list;
    ui.Draw(list);
    list.Sort();
    std::vector<DrawQuad> quads;
    for (size_t i = 0; i < list.size(); ++i) quads.push_back(list.sorted(i));
    return quads;
  }

  Sprite sprite{7, {10, 20, 40, 30}, {.5f, .5f}, 100};
};

TEST_F(ImageTest, SimpleImageCoversItsRectInScreenPixels) {
  Image& image = ImageAt("I", canvasObject, 100, 200, 80, 60);
  image.SetSprite(sprite);
  image.SetColor({1, 0, 0, .5f});
  const auto quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  ExpectBox(quads[0], {100, ScreenY(260), 180, ScreenY(200)});
  EXPECT_EQ(quads[0].texture, 7u);
  EXPECT_EQ(quads[0].source, sprite.region);
  EXPECT_EQ(quads[0].tint, (Color{1, 0, 0, .5f}));
}

TEST_F(ImageTest, WithoutASpriteDrawsASolidQuad) {
  ImageAt("I", canvasObject, 0, 0, 10, 10);
  const auto quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, kWhiteTexture);
}

TEST_F(ImageTest, OverrideSpriteWinsUntilCleared) {
  Image& image = ImageAt("I", canvasObject, 0, 0, 10, 10);
  image.SetSprite(sprite);
  Sprite frame = sprite;
  frame.texture = 9;
  image.SetOverrideSprite(frame);
  EXPECT_EQ(Draw()[0].texture, 9u);
  image.ClearOverrideSprite();
  EXPECT_EQ(Draw()[0].texture, 7u);
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  Image::FillOrigin origin;
  float amount;
  Box box;           // screen pixels of a 100x50 image at canvas (0, 0)
  PixelRect source;  // texels of the 40x30 region at (10, 20)
};

class FillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsThePartOfTheSpriteAlongTheAxis) {
  const FillCase& c = GetParam();
  Image& image = ImageAt("I", canvasObject, 0, 0, 100, 50);
  image.SetSprite(sprite);
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(c.method);
  image.SetFillOrigin(c.origin);
  image.SetFillAmount(c.amount);
  const auto quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  ExpectBox(quads[0], c.box);
  EXPECT_EQ(quads[0].source, c.source);
}

using M = Image::FillMethod;
using O = Image::FillOrigin;
// RightQuarter keeps 25 of 100 pixels, x 75 to 100, and 10 of 40 texels, starting at 10 + 30 = 40.
// BottomFifth keeps 10 of 50 pixels and 6 of 30 texels, starting at 20 + 24 = 44, as texel rows
// count from the top. TinyStillShowsATexel would keep 0.04 texels; the source is raised to one
// whole texel while the box stays 0.1 pixels wide. The names become gtest names, so they must be
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(
        FillCase{"LeftHalf", M::Horizontal, O::Left, .5f, {0, 1230, 50, 1280}, {10, 20, 20, 30}},
        FillCase{
            "RightQuarter", M::Horizontal, O::Right, .25f, {75, 1230, 100, 1280}, {40, 20, 10, 30}},
        FillCase{"BottomFifth", M::Vertical, O::Bottom, .2f, {0, 1270, 100, 1280}, {10, 44, 40, 6}},
        FillCase{"TopHalf", M::Vertical, O::Top, .5f, {0, 1230, 100, 1255}, {10, 20, 40, 15}},
        FillCase{
            "AboveOneIsFull", M::Horizontal, O::Left, 1.7f, {0, 1230, 100, 1280}, {10, 20, 40, 30}},
        FillCase{"TinyStillShowsATexel",
                 M::Horizontal,
                 O::Left,
                 .001f,
                 {0, 1230, .1f, 1280},
                 {10, 20, 1, 30}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ImageTest, FillAmountIsClampedAndEmptyDrawsNothing) {
  Image& image = ImageAt("I", canvasObject, 0, 0, 100, 50);
  image.SetType(Image::Type::Filled);
  // NaN compares false with both bounds, so a plain std::clamp would hand it through; here it has
  // to count as 0.
  for (float in : {-1.0f, 0.0f, std::nanf("")}) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_TRUE(Draw().empty());
  }
  image.SetFillAmount(3);
  EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(ImageTest, SlicedKeepsTheBorderAndStretchesTheMiddle) {
  // A 30x30 region with a 10-texel border, drawn at 100x60.
  Image& image = ImageAt("I", canvasObject, 0, 0, 100, 60);
  image.SetSprite({3, {0, 0, 30, 30}, {.5f, .5f}, 100});
  image.SetType(Image::Type::Sliced);
  image.SetBorder({10, 10, 10, 10});
  const auto quads = Draw();
  ASSERT_EQ(quads.size(), 9u);
  // Rows go bottom to top, columns left to right.
  ExpectBox(quads[0], {0, 1270, 10, 1280});  // bottom-left corner at native size
  // The bottom row, yet source y is 20: texel rows count from the top, so the lower border is the
  // last 10 of 30.
  EXPECT_EQ(quads[0].source, (PixelRect{0, 20, 10, 10}));
  ExpectBox(quads[4], {10, 1230, 90, 1270});  // middle stretched
  EXPECT_EQ(quads[4].source, (PixelRect{10, 10, 10, 10}));
  ExpectBox(quads[8], {90, 1220, 100, 1230});  // top-right corner
  EXPECT_EQ(quads[8].source, (PixelRect{20, 0, 10, 10}));
}

TEST_F(ImageTest, SlicedBordersShrinkWhenTheRectIsTooSmall) {
  Image& image = ImageAt("I", canvasObject, 0, 0, 10, 100);
  image.SetSprite({3, {0, 0, 30, 30}, {.5f, .5f}, 100});
  image.SetType(Image::Type::Sliced);
  image.SetBorder({10, 10, 10, 10});
  const auto quads = Draw();
  // No middle column is left: the two side columns share the 10 pixels.
  ASSERT_EQ(quads.size(), 6u);
  // The two side borders want 20 pixels and get 10, so each is halved to 5. The height of 100 has
  // room, so the rows keep their 10-pixel borders: the axes shrink separately. Three rows of two
  // columns make the 6 quads.
  ExpectBox(quads[0], {0, 1270, 5, 1280});
  ExpectBox(quads[1], {5, 1270, 10, 1280});
}

TEST_F(ImageTest, SetNativeSizeUsesTheSpritesPixelsPerUnit) {
  Image& image = ImageAt("I", canvasObject, 0, 0, 10, 10);
  RectTransform& rt = image.rectTransform();
  rt.SetAnchors({.2f, .2f}, {.8f, .8f});
  image.SetNativeSize();  // no sprite: unchanged
  EXPECT_EQ(rt.anchorMax(), (Vec2{.8f, .8f}));
  image.SetSprite({1, {0, 0, 64, 32}, {.5f, .5f}, 50});
  // At 50 pixels per unit the 64x32 region comes out doubled, 128x64. The anchors have to meet for
  // that, since sizeDelta is added to the span between them: left at .2 and .8, they would add 432
  // pixels to the width.
  image.SetNativeSize();
  EXPECT_EQ(rt.anchorMax(), rt.anchorMin());
  EXPECT_EQ(rt.sizeDelta(), (Vec2{128, 64}));
}

TEST_F(ImageTest, CanvasGroupsMultiplyAlphaDownTheTree) {
  GameObject& outer = Element("Outer", canvasObject, 0, 0, 100, 100).gameObject();
  outer.AddComponent<CanvasGroup>().SetAlpha(.5f);
  GameObject& inner = Element("Inner", outer, 0, 0, 100, 100).gameObject();
  inner.AddComponent<CanvasGroup>().SetAlpha(.5f);
  Image& image = inner.AddComponent<Image>();
  image.SetAlpha(.8f);
  ImageAt("Beside", canvasObject, 0, 0, 10, 10);
  const auto quads = Draw();
  ASSERT_EQ(quads.size(), 2u);
  // .5 * .5 * .8 = .2: both groups count, including the one on the image's own object. With the
  // inner group disabled below, .5 * .8 = .4 remains.
  EXPECT_FLOAT_EQ(quads[0].tint.a, .2f);
  EXPECT_FLOAT_EQ(quads[1].tint.a, 1.0f);  // not below the groups
  inner.GetComponent<CanvasGroup>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(Draw()[0].tint.a, .4f);
}

TEST_F(ImageTest, DrawsByCanvasOrderThenHierarchy) {
  GameObject& front = world.CreateObject("Front");
  front.AddComponent<RectTransform>();
  front.AddComponent<Canvas>().SetSortingOrder(5);
  ImageAt("OnFront", front, 0, 0, 10, 10).SetColor({0, 0, 1, 1});
  canvas->SetSortingOrder(1);
  GameObject& parent = ImageAt("Parent", canvasObject, 0, 0, 10, 10).gameObject();
  ImageAt("Child", parent, 0, 0, 10, 10).SetColor({0, 1, 0, 1});
  ImageAt("Sibling", canvasObject, 0, 0, 10, 10).SetColor({1, 0, 0, 1});
  ImageAt("Hidden", canvasObject, 0, 0, 10, 10).gameObject().SetActive(false);
  const auto quads = Draw();
  // Hidden is inactive and adds no quad, which leaves 4 of the 5 images.
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].tint, (Color{1, 1, 1, 1}));  // parent
  EXPECT_EQ(quads[1].tint, (Color{0, 1, 0, 1}));  // its child, above it
  EXPECT_EQ(quads[2].tint, (Color{1, 0, 0, 1}));  // later sibling
  EXPECT_EQ(quads[3].tint, (Color{0, 0, 1, 1}));  // higher canvas, though made first
}

}  // namespace
}  // namespace engine::ui::testing
