/*
 * Decodes a small animated GIF from the test data and checks its size, timing and composed pixels,
 * then feeds the decoder bytes it must refuse. Each decoded frame is a whole picture: the patch
 * stored for it is already laid over what the earlier frames left. A refusal returns no value and
 * writes its reason to the optional error string.
 */
#include "engine/render/gif_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so the first test checks for
// that before it decodes.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kSample = std::string(MATCHVAULT_TEST_DATA) + "/render/animated.gif";
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kNone{};

TEST(GifDecoderTest, DecodesEveryFrameWithItsDelayAndTheLoopCount) {
  const std::vector<uint8_t> bytes = ReadBytes(kSample);
  ASSERT_FALSE(bytes.empty()) << kSample;
  std::string error;
  const std::optional<DecodedGif> gif = DecodeGif(bytes, &error);
  ASSERT_TRUE(gif) << error;
  EXPECT_EQ(gif->width, 8);
  EXPECT_EQ(gif->height, 6);
  EXPECT_EQ(gif->loopCount, 3);
  ASSERT_EQ(gif->frames.size(), 3u);
  EXPECT_DOUBLE_EQ(gif->frames[0].delaySeconds, 0.10);
  // GIF stores delays in hundredths of a second. This frame's single hundredth must come through
  // as it is, not raised to a slower minimum.
  EXPECT_DOUBLE_EQ(gif->frames[1].delaySeconds, 0.01);
  EXPECT_DOUBLE_EQ(gif->frames[2].delaySeconds, 0.50);
  // Holds for the second frame too, although its patch covers just a part of the picture.
  for (const GifFrame& frame : gif->frames) {
    EXPECT_EQ(frame.image.width, 8);
    EXPECT_EQ(frame.image.height, 6);
  }
}

TEST(GifDecoderTest, FramesAreDrawnOverWhatTheEarlierFramesLeft) {
  const std::optional<DecodedGif> gif = DecodeGif(ReadBytes(kSample));
  ASSERT_TRUE(gif);
  const Image& first = gif->frames[0].image;
  const Image& second = gif->frames[1].image;
  const Image& third = gif->frames[2].image;
  EXPECT_EQ(first.At(0, 0), kRed);
  EXPECT_EQ(first.At(7, 5), kRed);
  // The green patch at (2, 1) has transparent pixels at its second and seventh places.
  EXPECT_EQ(second.At(2, 1), kGreen);
  // The patch is four pixels wide: its second place is (3, 1) and its seventh is the third pixel
  // of the next row, (4, 2). The red of the first frame shows through both.
  EXPECT_EQ(second.At(3, 1), kRed);
  EXPECT_EQ(second.At(5, 2), kGreen);
  EXPECT_EQ(second.At(4, 2), kRed);
  EXPECT_EQ(second.At(0, 0), kRed);
  // The patch is then restored to the background, which is transparent; the rest stays.
  EXPECT_EQ(third.At(2, 1), kNone);
  // Restoring clears the patch's whole rectangle, including this pixel, which the patch itself had
  // left red.
  EXPECT_EQ(third.At(3, 1), kNone);
  EXPECT_EQ(third.At(0, 0), kRed);
  EXPECT_EQ(third.At(6, 4), kBlue);
  EXPECT_EQ(third.At(7, 5), kBlue);
}

TEST(GifDecoderTest, BytesThatAreNoGifAreRefusedWithAReason) {
  // The last case takes the first 70 bytes, so the sample must be longer than that.
  std::vector<uint8_t> bytes = ReadBytes(kSample);
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  const std::string png = "\x89PNG\r\n\x1a\n";
  for (const Case& c : std::vector<Case>{
           {"empty", {}, "not a GIF: "},
           {"a PNG", std::vector<uint8_t>(png.begin(), png.end()), "not a GIF: "},
           {"cut inside the first frame", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 70),
            "unreadable GIF: "}}) {
    std::string error;
    EXPECT_FALSE(DecodeGif(c.bytes, &error)) << c.label;
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.label << ": " << error;
  }
}

}  // namespace
}  // namespace engine
