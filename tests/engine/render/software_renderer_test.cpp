/*
 * Pins down the pixels SoftwareRenderer produces: coverage, blending, sampling, rotation,
 * clipping, odd input and texture ids. Most tests pass quads to Draw, which lists them in order,
 * sorts and renders one frame, then read the result from target(). ExpectPixel checks one pixel
 * with an optional tolerance, and CountPixels finds exact matches over the whole image, which
 * catches stray or missing pixels that single probes would not. Quadrants gives a texture with a
 * different colour in each texel, so a wrong orientation shows up as a wrong colour.
 */
#include "engine/render/software_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rect_quad.h"

namespace engine {
namespace {

constexpr Color kBlack{0, 0, 0, 1};

FrameStats Draw(SoftwareRenderer& r, std::initializer_list<DrawQuad> quads, Color clear = kBlack) {
  DrawList list;
  int order = 0;
  // The rising last key makes the sorted order the order of the argument list, which the blending
  // tests depend on.
  for (const DrawQuad& q : quads) list.Add(q, {DrawOrder::Space::World, 0, 0, order++});
  list.Sort();
  return r.DrawFrame(list, clear);
}

// Red, green / blue, white: each texel tells where it was sampled from.
Image Quadrants() {
  Image image(2, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(1, 0, {0, 255, 0, 255});
  image.Set(0, 1, {0, 0, 255, 255});
  image.Set(1, 1, {255, 255, 255, 255});
  return image;
}

void ExpectPixel(const Image& image, int x, int y, Rgba8 expected, int tolerance = 0) {
  const Rgba8 got = image.At(x, y);
  EXPECT_LE(std::abs(got.r - expected.r), tolerance) << "r at " << x << "," << y;
  EXPECT_LE(std::abs(got.g - expected.g), tolerance) << "g at " << x << "," << y;
  EXPECT_LE(std::abs(got.b - expected.b), tolerance) << "b at " << x << "," << y;
  EXPECT_LE(std::abs(got.a - expected.a), tolerance) << "a at " << x << "," << y;
}

int CountPixels(const Image& image, Rgba8 colour) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) n += image.At(x, y) == colour;
  return n;
}

TEST(SoftwareRendererTest, AxisAlignedQuadCoversExactlyThePixelsInsideIt) {
  SoftwareRenderer r(10, 8);
  Draw(r, {Rect(2, 3, 4, 2)});
  const Image& out = r.target();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      // The right and bottom edges are exclusive: x 2 with width 4 covers columns 2 to 5.
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
      const Rgba8 expected = inside ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255};
      EXPECT_EQ(out.At(x, y), expected) << x << "," << y;
    }
}

TEST(SoftwareRendererTest, AlphaBlendsOverTheDestination) {
  struct Case {
    Color clear;
    Color tint;
    Rgba8 expected;
  } cases[] = {
      {{0, 0, 0, 1}, {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
      {{1, 0, 0, 1}, {0, 0, 1, 0.25f}, {191, 0, 64, 255}},
      {{0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 1}, {255, 255, 255, 255}},  // opaque replaces
      {{0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 0}, {51, 102, 153, 255}},   // transparent keeps
      {{0, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 128, 0, 128}},            // alpha accumulates
  };
  // Second row worked out: a quarter of blue over red keeps 0.75 * 255 = 191 of the red and adds
  // 0.25 * 255 = 64 of blue. The tolerance of 1 allows for either way of rounding.
  for (const auto& c : cases) {
    SoftwareRenderer r(2, 2);
    Draw(r, {Rect(0, 0, 2, 2, kWhiteTexture, {0, 0, 1, 1}, c.tint)}, c.clear);
    ExpectPixel(r.target(), 1, 1, c.expected, 1);
  }
}

TEST(SoftwareRendererTest, StackedHalfTransparentQuadsBlendInDrawOrder) {
  SoftwareRenderer r(1, 1);
  Draw(r, {Rect(0, 0, 1, 1, kWhiteTexture, {0, 0, 1, 1}, {1, 0, 0, 0.5f}),
           Rect(0, 0, 1, 1, kWhiteTexture, {0, 0, 1, 1}, {0, 0, 1, 0.5f})});
  // Red first leaves 128, then blue halves that to 64 and adds 128 of its own. The opposite order
  // would swap the two values.
  ExpectPixel(r.target(), 0, 0, {64, 0, 128, 255}, 1);
}

TEST(SoftwareRendererTest, AdjacentQuadsNeitherOverlapNorLeaveGaps) {
  // Half-transparent quads meeting at x = 5.5: a doubled or missing column would show.
  SoftwareRenderer r(11, 3);
  // The seam at 5.5 runs through the centre of pixel column 5, so exactly one quad must claim it.
  // Drawn twice, that column would be about 192; missed, it would stay 0.
  const Color half{1, 1, 1, 0.5f};
  Draw(r, {Rect(0, 0, 5.5f, 3, kWhiteTexture, {0, 0, 1, 1}, half),
           Rect(5.5f, 0, 5.5f, 3, kWhiteTexture, {0, 0, 1, 1}, half)});
  EXPECT_EQ(CountPixels(r.target(), {128, 128, 128, 255}), 33);
}

TEST(SoftwareRendererTest, SamplesTexelsTintsAndMirrors) {
  SoftwareRenderer r(4, 4);
  const TextureId tex = r.CreateTexture(Quadrants());
  // Two texels stretched over four pixels, so each texel fills a 2x2 block.
  Draw(r, {Rect(0, 0, 4, 4, tex, {0, 0, 2, 2})});
  ExpectPixel(r.target(), 0, 0, {255, 0, 0, 255});
  ExpectPixel(r.target(), 3, 1, {0, 255, 0, 255});
  ExpectPixel(r.target(), 1, 3, {0, 0, 255, 255});
  ExpectPixel(r.target(), 2, 2, {255, 255, 255, 255});

  // Mirrored on x (corners swapped left/right) and tinted half grey.
  DrawQuad mirrored = Rect(0, 0, 4, 4, tex, {0, 0, 2, 2}, {0.5f, 0.5f, 0.5f, 1});
  // Only positions move; each corner index keeps its own corner of the source, and so the picture
  // flips.
  std::swap(mirrored.corners[0], mirrored.corners[1]);
  std::swap(mirrored.corners[2], mirrored.corners[3]);
  Draw(r, {mirrored});
  ExpectPixel(r.target(), 0, 0, {0, 128, 0, 255});
  ExpectPixel(r.target(), 3, 0, {128, 0, 0, 255});
  ExpectPixel(r.target(), 3, 3, {0, 0, 128, 255});

  // A sub-region: only the bottom-right texel, stretched.
  Draw(r, {Rect(0, 0, 4, 4, tex, {1, 1, 1, 1})});
  // All 16 pixels being white shows that sampling stays inside the region and does not bleed in
  // the neighbouring texels.
  EXPECT_EQ(CountPixels(r.target(), {255, 255, 255, 255}), 16);
}

TEST(SoftwareRendererTest, RotatedQuadTurnsItsTexture) {
  // Texture turned a quarter clockwise on screen: its top-left (red) lands at the top-right.
  SoftwareRenderer r(4, 4);
  const TextureId tex = r.CreateTexture(Quadrants());
  DrawQuad q = Rect(0, 0, 4, 4, tex, {0, 0, 2, 2});
  // Corner indices go clockwise from the source's top-left, so moving each position on by one
  // place makes the quarter turn.
  q.corners[0] = {4, 0};
  q.corners[1] = {4, 4};
  q.corners[2] = {0, 4};
  q.corners[3] = {0, 0};
  Draw(r, {q});
  ExpectPixel(r.target(), 3, 0, {255, 0, 0, 255});
  ExpectPixel(r.target(), 3, 3, {0, 255, 0, 255});
  ExpectPixel(r.target(), 0, 0, {0, 0, 255, 255});
  ExpectPixel(r.target(), 0, 3, {255, 255, 255, 255});

  // 45 degrees about the centre of a 20x20 target: the centre is covered, the corners not.
  SoftwareRenderer big(20, 20);
  DrawQuad diamond;
  diamond.corners[0] = {10, 3};
  diamond.corners[1] = {17, 10};
  diamond.corners[2] = {10, 17};
  diamond.corners[3] = {3, 10};
  Draw(big, {diamond});
  ExpectPixel(big.target(), 10, 10, {255, 255, 255, 255});
  ExpectPixel(big.target(), 4, 4, {0, 0, 0, 255});
  ExpectPixel(big.target(), 15, 15, {0, 0, 0, 255});
  // The count may be off by 4 because pixel centres along the slanted edges can fall on either
  // side.
  EXPECT_NEAR(CountPixels(big.target(), {255, 255, 255, 255}), 98, 4);  // area 2 * 7 * 7
}

TEST(SoftwareRendererTest, ClipRectKeepsPixelsOutsideIt) {
  SoftwareRenderer r(10, 10);
  DrawQuad q = Rect(0, 0, 10, 10);
  q.clip = {true, {2, 3, 4, 5}};
  DrawQuad offScreen = Rect(0, 0, 10, 10, kWhiteTexture, {0, 0, 1, 1}, {1, 0, 0, 1});
  // Spans x -5 to 2 and y 8 to 108; cut to the 10x10 target, that leaves columns 0 and 1 of rows 8
  // and 9, the 4 red pixels counted below.
  offScreen.clip = {true, {-5, 8, 7, 100}};  // partly outside the target
  DrawQuad empty = Rect(0, 0, 10, 10, kWhiteTexture, {0, 0, 1, 1}, {0, 1, 0, 1});
  // Zero width lets nothing through, yet the quad still counts as a draw call.
  empty.clip = {true, {4, 4, 0, 3}};
  const FrameStats stats = Draw(r, {q, offScreen, empty});
  EXPECT_EQ(stats.drawCalls, 3u);
  EXPECT_EQ(CountPixels(r.target(), {255, 255, 255, 255}), 20);
  EXPECT_EQ(CountPixels(r.target(), {255, 0, 0, 255}), 4);
  EXPECT_EQ(CountPixels(r.target(), {0, 255, 0, 255}), 0);
  ExpectPixel(r.target(), 2, 3, {255, 255, 255, 255});
  // Column 6 is the first one past the clip, which starts at 2 and is 4 wide.
  ExpectPixel(r.target(), 6, 3, {0, 0, 0, 255});
}

TEST(SoftwareRendererTest, SurvivesDegenerateHugeAndNonFiniteQuads) {
  SoftwareRenderer r(8, 8);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DrawQuad nanQuad = Rect(0, 0, 4, 4);
  nanQuad.corners[1] = {nan, 0};
  DrawQuad infQuad = Rect(0, 0, 4, 4);
  infQuad.corners[3] = {0, inf};
  // Order matters: the broken quads are white and come after the huge red one, so red at (0, 7)
  // shows that the infinite quad left that pixel alone. The quad with the unknown texture is last,
  // so nothing covers it at (1, 1).
  Draw(r, {Rect(2, 2, 0, 5),
           Rect(-1e30f, -1e30f, 2e30f, 2e30f, kWhiteTexture, {0, 0, 1, 1}, {1, 0, 0, 1}), nanQuad,
           infQuad, Rect(1, 1, 2, 2, 12345)});
  // The huge quad covers all; the unknown texture draws as white.
  EXPECT_EQ(r.target().At(0, 7), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(r.target().At(1, 1), (Rgba8{255, 255, 255, 255}));
}

TEST(SoftwareRendererTest, TextureIdsAreReusedAndBoundsTracked) {
  SoftwareRenderer r(2, 2);
  EXPECT_EQ(r.TextureBounds(kWhiteTexture), (PixelRect{0, 0, 1, 1}));
  const TextureId a = r.CreateTexture(Image(3, 5));
  EXPECT_EQ(r.TextureBounds(a), (PixelRect{0, 0, 3, 5}));
  // An update may change the size; the id stays valid and its bounds follow the new image.
  r.UpdateTexture(a, Image(7, 2));
  EXPECT_EQ(r.TextureBounds(a), (PixelRect{0, 0, 7, 2}));
  r.DestroyTexture(a);
  EXPECT_EQ(r.TextureBounds(a), (PixelRect{}));
  EXPECT_EQ(r.CreateTexture(Image(1, 1)), a);
  EXPECT_EQ(r.CreateTexture(Image()), kWhiteTexture);  // refused
  r.DestroyTexture(kWhiteTexture);                     // the built-in white stays
  EXPECT_EQ(r.TextureBounds(kWhiteTexture), (PixelRect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace engine
