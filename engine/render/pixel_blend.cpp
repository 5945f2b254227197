/*
 * Blends tinted texels with straight alpha over RGBA pixels in integer arithmetic. BlendSpan
 * handles four pixels at a time where SSE2 is available and leaves the remainder to BlendPixel.
 * Both paths round alike and give the same bytes, so a change to the arithmetic of one must be
 * made in the other.
 */
#include "engine/render/pixel_blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// v / 255 rounded down, exact for v up to 65535 - 256.
constexpr int Div255(int v) {
  // Adding v >> 8 makes up for dividing by 256 instead of 255: 254 gives 0 and 255 gives 1.
  return (v + 1 + (v >> 8)) >> 8;
}

constexpr int Mul255(int a, int b) {
  // The 127 rounds to nearest: 200 * 200 gives 157, where plain division gives 156. Multiplying by
  // 255 returns the other factor unchanged.
  return Div255(a * b + 127);
}

#if defined(__SSE2__)
// The same arithmetic on eight 16-bit lanes (two pixels).
__m128i Div255(__m128i v) {
  const __m128i one = _mm_set1_epi16(1);
  // The shifts are logical because lanes hold unsigned values up to 65152; even with both
  // additions that stays below 65536.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
}

// Two pixels in 16-bit lanes blended over two destination pixels.
__m128i BlendTwo(__m128i texel, __m128i dest, __m128i tint) {
  const __m128i half = _mm_set1_epi16(127);
  // Tinted source, channel by channel.
  const __m128i source = Div255(_mm_add_epi16(_mm_mullo_epi16(texel, tint), half));
  // Each pixel's alpha in its colour lanes and 255 in its alpha lane: the alpha lane then comes
  // out as a + (d * (255 - a) + 127) / 255, since a * 255 divides exactly.
  __m128i alpha = _mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3));
  alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
  // The -1 lanes select the alpha of each pixel, lanes 3 and 7.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha),
                                      _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  // The two weights of a colour lane add up to 255, so the sum peaks at 255 * 255 + 127 = 65152
  // and fits an unsigned 16-bit lane.
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(source, weight), half),
                                    _mm_mullo_epi16(dest, inverse));
  return Div255(sum);
}
#endif

}  // namespace

void BlendPixel(uint8_t* d, const uint8_t* texel, Rgba8 tint) {
  const int a = Mul255(texel[3], tint.a);
  if (a == 0) return;
  const int r = Mul255(texel[0], tint.r), g = Mul255(texel[1], tint.g),
            b = Mul255(texel[2], tint.b);
  if (a == 255) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = 255;
    return;
  }
  // For example, 200 at alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150. Over an opaque
  // pixel, alpha stays 128 + 127 = 255.
  const int inverse = 255 - a;
  d[0] = static_cast<uint8_t>(Div255(r * a + d[0] * inverse + 127));
  d[1] = static_cast<uint8_t>(Div255(g * a + d[1] * inverse + 127));
  d[2] = static_cast<uint8_t>(Div255(b * a + d[2] * inverse + 127));
  d[3] = static_cast<uint8_t>(a + Div255(d[3] * inverse + 127));
}

// `texelOffsets` holds one byte offset into `texels` per destination pixel, not a texel index.
void BlendSpan(uint8_t* dest, const uint8_t* texels, const uint32_t* texelOffsets, int count,
               Rgba8 tint) {
  int i = 0;
#if defined(__SSE2__)
  const bool untinted = tint == Rgba8{255, 255, 255, 255};
  const __m128i zero = _mm_setzero_si128();
  // The tint widened to 16-bit lanes, repeated for the two pixels BlendTwo takes.
  const __m128i tints = _mm_unpacklo_epi8(
      _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(tint.r) | tint.g << 8 | tint.b << 16 |
                                      static_cast<uint32_t>(tint.a) << 24)),
      zero);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; i + 4 <= count; i += 4) {
    uint32_t four[4];
    // Offsets need not be consecutive, so texels are gathered one by one; memcpy also avoids any
    // alignment demand.
    for (int k = 0; k < 4; ++k) std::memcpy(&four[k], texels + texelOffsets[i + k], 4);
    __m128i source;
    std::memcpy(&source, four, 16);
    uint8_t* d = dest + static_cast<size_t>(i) * 4;
    if (untinted &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, opaque), opaque)) == 0xffff) {
      std::memcpy(d, four, 16);  // four opaque texels: copied as they are
      continue;
    }
    __m128i under;
    std::memcpy(&under, d, 16);
    const __m128i low =
        BlendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(under, zero), tints);
    const __m128i high =
        BlendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(under, zero), tints);
    // Each lane is at most 255 here, so the saturating pack changes nothing.
    const __m128i out = _mm_packus_epi16(low, high);
    std::memcpy(d, &out, 16);
  }
#endif
  // The last 0 to 3 pixels, or the whole span without SSE2.
  for (; i < count; ++i)
    BlendPixel(dest + static_cast<size_t>(i) * 4, texels + texelOffsets[i], tint);
}

}  // namespace engine
