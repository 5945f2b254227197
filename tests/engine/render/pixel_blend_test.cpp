/*
 * Pins down the blending of one texel over one pixel with worked values, then holds the span
 * version to the single-pixel one. The span reads its texels through a list of byte offsets, so it
 * can pick them in an arbitrary order. Both must agree exactly, with no tolerance.
 */
#include "engine/render/pixel_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

TEST(PixelBlendTest, BlendPixelRoundsEachStep) {
  // In the second case a white texel tinted blue at alpha 64 keeps 255 - 64 = 191 of the red below
  // and adds 64 of blue. In the last, 128 x 128 / 255 is 64.25, rounded to 64.
  struct Case {
    Rgba8 under, texel, tint, expected;
  } cases[] = {
      {{0, 0, 0, 255}, {255, 255, 255, 128}, {255, 255, 255, 255}, {128, 128, 128, 255}},
      {{255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 255, 64}, {191, 0, 64, 255}},
      {{10, 20, 30, 40}, {200, 100, 50, 255}, {255, 255, 255, 255}, {200, 100, 50, 255}},
      {{10, 20, 30, 40}, {200, 100, 50, 0}, {255, 255, 255, 255}, {10, 20, 30, 40}},
      {{0, 0, 0, 0}, {0, 255, 0, 255}, {255, 255, 255, 128}, {0, 128, 0, 128}},
      {{90, 90, 90, 255}, {255, 128, 0, 255}, {128, 128, 128, 255}, {128, 64, 0, 255}},
  };
  for (const Case& c : cases) {
    uint8_t pixel[4] = {c.under.r, c.under.g, c.under.b, c.under.a};
    const uint8_t texel[4] = {c.texel.r, c.texel.g, c.texel.b, c.texel.a};
    BlendPixel(pixel, texel, c.tint);
    EXPECT_EQ((Rgba8{pixel[0], pixel[1], pixel[2], pixel[3]}), c.expected);
  }
}

// Spans of every length up to a few groups, over random texels picked through random offsets,
// with and without a tint: each pixel must be exactly what BlendPixel makes of it.
TEST(PixelBlendTest, SpansBlendEachPixelAsBlendPixelDoes) {
  std::mt19937 random(5);
  const auto byte = [&] { return static_cast<uint8_t>(random() % 256); };
  std::vector<uint8_t> texels(64 * 4);
  for (uint8_t& channel : texels) channel = random() % 4 == 0 ? 255 : byte();
  // Index 3 is the first texel's alpha and 16 bytes are four texels, so each fourth texel is
  // clear.
  for (size_t i = 3; i < texels.size(); i += 16) texels[i] = 0;  // some fully transparent
  for (int round = 0; round < 200; ++round) {
    // Runs from 0 to 18, so empty spans and lengths that leave a remainder after whole groups are
    // covered.
    const int count = round % 19;
    const Rgba8 tint =
        round % 3 == 0 ? Rgba8{255, 255, 255, 255} : Rgba8{byte(), byte(), byte(), byte()};
    std::vector<uint32_t> offsets(static_cast<size_t>(count));
    // Offsets count bytes, hence the factor of 4. In each fifth round all pixels read the first
    // texel.
    for (uint32_t& offset : offsets)
      offset = static_cast<uint32_t>(round % 5 == 0 ? 0 : random() % 64) * 4;
    std::vector<uint8_t> span(static_cast<size_t>(count) * 4), expected;
    for (uint8_t& channel : span) channel = byte();
    // Both versions must start from the same pixels below, so the copy is taken before either
    // blends.
    expected = span;
    for (int i = 0; i < count; ++i)
      BlendPixel(&expected[static_cast<size_t>(i) * 4], &texels[offsets[i]], tint);
    BlendSpan(span.data(), texels.data(), offsets.data(), count, tint);
    ASSERT_EQ(span, expected) << "round " << round << ", " << count << " pixels";
  }
}

}  // namespace
}  // namespace engine
