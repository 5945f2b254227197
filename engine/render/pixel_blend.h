#pragma once

#include <cstdint>

#include "engine/render/image.h"

namespace engine {

// Straight-alpha "over" of one texel, tinted, onto the pixel at `dest` (both RGBA, 8 bits a
// channel): the texel's channels are multiplied by the tint's, then blended by the resulting
// alpha, each step rounded to nearest. A fully transparent result leaves the pixel as it is, an
// opaque one replaces it.
void BlendPixel(uint8_t* dest, const uint8_t* texel, Rgba8 tint);

// BlendPixel for `count` consecutive pixels from `dest` on, the i-th taking the texel at byte
// offset `texelOffsets[i]` of `texels`. Gives exactly BlendPixel's results, several pixels at a
// time where the processor allows.
void BlendSpan(uint8_t* dest, const uint8_t* texels, const uint32_t* texelOffsets, int count,
               Rgba8 tint);

}  // namespace engine
