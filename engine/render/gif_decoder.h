#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// One frame of an animated GIF as it shows: the whole canvas after the frame was drawn over
// what the earlier frames left, and how long it stays.
struct GifFrame {
  Image image;
  double delaySeconds = 0;
};

// A decoded GIF87a or GIF89a.
struct DecodedGif {
  int width = 0;
  int height = 0;
  // The loop count of the file's looping extension: 0 for ever; -1 when the file has none.
  int loopCount = -1;
  std::vector<GifFrame> frames;
};

// Canvases larger than this (in pixels, for all frames together) are refused, so a small
// hostile file cannot claim gigabytes.
inline constexpr size_t kGifMaxDecodedPixels = size_t{64} << 20;

// Decodes every frame of the bytes, compositing each over the canvas as its disposal method
// asks. Frames reaching outside the canvas are clipped; colour indices outside the palette are
// left transparent. nullopt (and a message in `error`) for bytes that are not a readable GIF.
// Any thread.
std::optional<DecodedGif> DecodeGif(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
