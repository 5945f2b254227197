#include "engine/render/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"

namespace engine {
namespace {

// Pixel index of a coordinate, limited to [lo, hi]; also safe for huge values and NaN.
int ToPixel(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}

uint8_t Mul255(int a, int b) {
  return static_cast<uint8_t>((a * b + 127) / 255);
}

// The pixel columns [from, to) of a row where a linear parameter p(x) = p0 + dp * x, sampled at
// pixel centres, may lie in [0, 1); one pixel of slack each side, the caller tests exactly.
void NarrowSpan(float p0, float dp, int& from, int& to) {
  if (std::fabs(dp) < 1e-12f) {
    if (!(p0 >= 0 && p0 < 1)) to = from;
    return;
  }
  float a = -p0 / dp, b = (1 - p0) / dp;
  if (a > b) std::swap(a, b);
  from = ToPixel(std::floor(a) - 1, from, to);
  to = ToPixel(std::ceil(b) + 1, from, to);
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : target_(std::max(width, 1), std::max(height, 1)) {
  textures_.emplace_back(1, 1, Rgba8{255, 255, 255, 255});
}

TextureId SoftwareRenderer::CreateTexture(const Image& pixels) {
  if (pixels.empty()) {
    LogError("render: cannot create a texture from an empty image");
    return kWhiteTexture;
  }
  if (!freeIds_.empty()) {
    const TextureId id = freeIds_.back();
    freeIds_.pop_back();
    textures_[id] = pixels;
    return id;
  }
  textures_.push_back(pixels);
  return static_cast<TextureId>(textures_.size() - 1);
}

void SoftwareRenderer::UpdateTexture(TextureId texture, const Image& pixels) {
  if (texture == kWhiteTexture || texture >= textures_.size() || textures_[texture].empty() ||
      pixels.empty())
    return;
  textures_[texture] = pixels;
}

void SoftwareRenderer::DestroyTexture(TextureId texture) {
  if (texture == kWhiteTexture || texture >= textures_.size() || textures_[texture].empty()) return;
  textures_[texture] = Image();
  freeIds_.push_back(texture);
}

PixelRect SoftwareRenderer::TextureBounds(TextureId texture) const {
  if (texture >= textures_.size()) return {};
  return {0, 0, textures_[texture].width, textures_[texture].height};
}

FrameStats SoftwareRenderer::DrawFrame(const DrawList& list, Color clear) {
  target_.Fill({ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)});
  const PixelRect full{0, 0, target_.width, target_.height};
  for (const DrawBatch& batch : list.batches()) {
    const Image* texture =
        batch.texture < textures_.size() ? &textures_[batch.texture] : &textures_[kWhiteTexture];
    if (texture->empty()) texture = &textures_[kWhiteTexture];
    PixelRect clip = full;
    if (batch.clip.enabled) {
      const PixelRect& c = batch.clip.rect;
      const int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
      const int x1 = std::min(c.x + c.w, full.w), y1 = std::min(c.y + c.h, full.h);
      clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    for (size_t i = 0; i < batch.count; ++i)
      DrawQuadPixels(list.sorted(batch.first + i), *texture, clip);
  }
  return {list.size(), list.batches().size()};
}

void SoftwareRenderer::DrawQuadPixels(const DrawQuad& quad, const Image& texture,
                                      const PixelRect& clip) {
  if (clip.w <= 0 || clip.h <= 0) return;
  const Vec2 p0 = quad.corners[0];
  const Vec2 e1 = quad.corners[1] - p0;  // along the texture's x
  const Vec2 e2 = quad.corners[3] - p0;  // along the texture's y
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (!(std::fabs(det) >= 1e-6f)) return;  // degenerate, or not finite
  const Rgba8 tint{ToByte(quad.tint.r), ToByte(quad.tint.g), ToByte(quad.tint.b),
                   ToByte(quad.tint.a)};
  if (tint.a == 0) return;
  const bool untinted = tint == Rgba8{255, 255, 255, 255};

  float minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
  for (const Vec2& c : quad.corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const int x0 = ToPixel(std::floor(minX), clip.x, clip.x + clip.w);
  const int x1 = ToPixel(std::ceil(maxX), clip.x, clip.x + clip.w);
  const int y0 = ToPixel(std::floor(minY), clip.y, clip.y + clip.h);
  const int y1 = ToPixel(std::ceil(maxY), clip.y, clip.y + clip.h);

  // Inverse of the corner frame: (s, t) in [0, 1) covers the quad.
  const float dsdx = e2.y / det, dsdy = -e2.x / det;
  const float dtdx = -e1.y / det, dtdy = e1.x / det;
  const PixelRect& src = quad.source;
  const int srcX = std::clamp(src.x, 0, texture.width - 1);
  const int srcY = std::clamp(src.y, 0, texture.height - 1);
  const int srcW = std::max(1, std::min(src.w, texture.width - srcX));
  const int srcH = std::max(1, std::min(src.h, texture.height - srcY));

  for (int y = y0; y < y1; ++y) {
    const float qy = y + 0.5f - p0.y;
    // s and t at the centre of pixel column 0 of this row.
    const float sRow = (0.5f - p0.x) * dsdx + qy * dsdy;
    const float tRow = (0.5f - p0.x) * dtdx + qy * dtdy;
    int from = x0, to = x1;
    NarrowSpan(sRow, dsdx, from, to);
    NarrowSpan(tRow, dtdx, from, to);
    // The covered pixels of a row are one run (s and t are linear in x): trim the slack at
    // both ends with the exact test, then fill the run without testing each pixel.
    const auto inside = [&](int x) {
      const float s = sRow + x * dsdx, t = tRow + x * dtdx;
      return s >= 0 && s < 1 && t >= 0 && t < 1;
    };
    while (from < to && !inside(from)) ++from;
    while (to > from && !inside(to - 1)) --to;
    uint8_t* row = &target_.pixels[static_cast<size_t>(y) * target_.width * 4];
    for (int x = from; x < to; ++x) {
      const float s = sRow + x * dsdx, t = tRow + x * dtdx;
      const int tx = srcX + std::min(srcW - 1, std::max(0, static_cast<int>(s * srcW)));
      const int ty = srcY + std::min(srcH - 1, std::max(0, static_cast<int>(t * srcH)));
      const uint8_t* texel = &texture.pixels[(static_cast<size_t>(ty) * texture.width + tx) * 4];
      uint8_t* d = row + static_cast<size_t>(x) * 4;
      if (untinted && texel[3] == 255) {
        std::memcpy(d, texel, 4);
        continue;
      }
      const int a = Mul255(texel[3], tint.a);
      if (a == 0) continue;
      const int r = Mul255(texel[0], tint.r), g = Mul255(texel[1], tint.g),
                b = Mul255(texel[2], tint.b);
      if (a == 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        continue;
      }
      const int inv = 255 - a;
      d[0] = static_cast<uint8_t>((r * a + d[0] * inv + 127) / 255);
      d[1] = static_cast<uint8_t>((g * a + d[1] * inv + 127) / 255);
      d[2] = static_cast<uint8_t>((b * a + d[2] * inv + 127) / 255);
      d[3] = static_cast<uint8_t>(a + (d[3] * inv + 127) / 255);
    }
  }
}

}  // namespace engine
