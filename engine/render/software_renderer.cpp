#include "engine/render/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/log.h"
#include "engine/render/pixel_blend.h"

namespace engine {
namespace {

// Pixel index of a coordinate, limited to [lo, hi]; also safe for huge values and NaN.
int ToPixel(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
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

// The frame corners of a quad: its origin and the edges along the texture's x and y.
struct QuadFrame {
  Vec2 p0, e1, e2;
  float det;
};

QuadFrame FrameOf(const DrawQuad& quad) {
  const Vec2 p0 = quad.corners[0];
  const Vec2 e1 = quad.corners[1] - p0;
  const Vec2 e2 = quad.corners[3] - p0;
  return {p0, e1, e2, e1.x * e2.y - e1.y * e2.x};
}

bool DrawsNothing(const DrawQuad& quad, const QuadFrame& frame) {
  // Degenerate, not finite, or fully transparent.
  return !(std::fabs(frame.det) >= 1e-6f) || ToByte(quad.tint.a) == 0;
}

// The pixels a quad may touch inside `clip`: its corners' bounding box; empty when it draws
// nothing.
PixelRect QuadBounds(const DrawQuad& quad, const QuadFrame& frame, const PixelRect& clip) {
  if (clip.w <= 0 || clip.h <= 0 || DrawsNothing(quad, frame)) return {};
  float minX = frame.p0.x, maxX = frame.p0.x, minY = frame.p0.y, maxY = frame.p0.y;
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
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void FillRect(Image& image, const PixelRect& rect, Rgba8 colour) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const size_t rowBytes = static_cast<size_t>(rect.w) * 4;
  uint8_t* first = &image.pixels[(static_cast<size_t>(rect.y) * image.width + rect.x) * 4];
  const uint8_t pixel[4] = {colour.r, colour.g, colour.b, colour.a};
  for (size_t at = 0; at < rowBytes; at += 4) std::memcpy(first + at, pixel, 4);
  for (int y = 1; y < rect.h; ++y)
    std::memcpy(first + static_cast<size_t>(y) * image.width * 4, first, rowBytes);
}

// The screen part of a quad's clip rectangle.
PixelRect ClipOf(const DrawQuad& quad, const PixelRect& screen) {
  return quad.clip.enabled ? Intersect(quad.clip.rect, screen) : screen;
}

// Quads a frame may have before the frame history grows (as many as a render system reserves).
constexpr size_t kReservedQuads = 1024;

// The marked share of a frame above which drawing all of it costs no more than drawing the parts.
constexpr double kRedrawAllFraction = 0.7;

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : target_(std::max(width, 1), std::max(height, 1)),
      texelOffsets_(static_cast<size_t>(target_.width)) {
  textures_.emplace_back(1, 1, Rgba8{255, 255, 255, 255});
  textureVersions_.push_back(0);
  history_.Reserve(kReservedQuads);
}

const Image& SoftwareRenderer::TextureOf(TextureId texture) const {
  const Image* image = texture < textures_.size() ? &textures_[texture] : &textures_[kWhiteTexture];
  return image->empty() ? textures_[kWhiteTexture] : *image;
}

void SoftwareRenderer::ChangedPixelsOf(TextureId texture) {
  if (textureVersions_.size() <= texture) textureVersions_.resize(texture + 1, 0);
  textureVersions_[texture] = ++textureChanges_;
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
    ChangedPixelsOf(id);
    return id;
  }
  textures_.push_back(pixels);
  const auto id = static_cast<TextureId>(textures_.size() - 1);
  ChangedPixelsOf(id);
  return id;
}

void SoftwareRenderer::UpdateTexture(TextureId texture, const Image& pixels) {
  if (texture == kWhiteTexture || texture >= textures_.size() || textures_[texture].empty() ||
      pixels.empty())
    return;
  textures_[texture] = pixels;
  ChangedPixelsOf(texture);
}

void SoftwareRenderer::DestroyTexture(TextureId texture) {
  if (texture == kWhiteTexture || texture >= textures_.size() || textures_[texture].empty()) return;
  textures_[texture] = Image();
  ChangedPixelsOf(texture);
  freeIds_.push_back(texture);
}

PixelRect SoftwareRenderer::TextureBounds(TextureId texture) const {
  if (texture >= textures_.size()) return {};
  return {0, 0, textures_[texture].width, textures_[texture].height};
}

FrameStats SoftwareRenderer::DrawFrame(const DrawList& list, Color clear) {
  const Rgba8 clearPixel{ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
  const PixelRect screen{0, 0, target_.width, target_.height};
  history_.Begin();
  for (size_t i = 0; i < list.size(); ++i) {
    const DrawQuad& quad = list.sorted(i);
    const uint32_t version =
        quad.texture < textureVersions_.size() ? textureVersions_[quad.texture] : 0;
    history_.Add(quad, version, QuadBounds(quad, FrameOf(quad), ClipOf(quad, screen)));
  }
  damage_.Reset(target_.width, target_.height);
  if (!drawn_ || clearPixel != lastClear_)
    damage_.MarkAll();
  else
    history_.MarkChanges(damage_);
  if (damage_.MarkedFraction() > kRedrawAllFraction) damage_.MarkAll();
  for (const PixelRect& region : damage_.Rects()) DrawRegion(list, region, clearPixel);
  history_.Commit();
  drawn_ = true;
  lastClear_ = clearPixel;
  return {list.size(), list.batches().size()};
}

void SoftwareRenderer::DrawRegion(const DrawList& list, const PixelRect& region, Rgba8 clear) {
  FillRect(target_, region, clear);
  const PixelRect screen{0, 0, target_.width, target_.height};
  for (size_t i = 0; i < list.size(); ++i) {
    if (!Overlap(history_.bounds(i), region)) continue;
    const DrawQuad& quad = list.sorted(i);
    DrawQuadPixels(quad, TextureOf(quad.texture), Intersect(ClipOf(quad, screen), region));
  }
}

void SoftwareRenderer::DrawQuadPixels(const DrawQuad& quad, const Image& texture,
                                      const PixelRect& clip) {
  const QuadFrame frame = FrameOf(quad);
  const PixelRect bounds = QuadBounds(quad, frame, clip);
  if (bounds.w <= 0 || bounds.h <= 0) return;
  const Vec2 p0 = frame.p0, e1 = frame.e1, e2 = frame.e2;
  const float det = frame.det;
  const Rgba8 tint{ToByte(quad.tint.r), ToByte(quad.tint.g), ToByte(quad.tint.b),
                   ToByte(quad.tint.a)};
  const int x0 = bounds.x, x1 = bounds.x + bounds.w;
  const int y0 = bounds.y, y1 = bounds.y + bounds.h;

  // Inverse of the corner frame: (s, t) in [0, 1) covers the quad.
  const float dsdx = e2.y / det, dsdy = -e2.x / det;
  const float dtdx = -e1.y / det, dtdy = e1.x / det;
  const PixelRect& src = quad.source;
  const int srcX = std::clamp(src.x, 0, texture.width - 1);
  const int srcY = std::clamp(src.y, 0, texture.height - 1);
  const int srcW = std::max(1, std::min(src.w, texture.width - srcX));
  const int srcH = std::max(1, std::min(src.h, texture.height - srcY));
  const auto column = [&](float s) {
    return srcX + std::min(srcW - 1, std::max(0, static_cast<int>(s * srcW)));
  };
  const auto textureRow = [&](float t) {
    const int ty = srcY + std::min(srcH - 1, std::max(0, static_cast<int>(t * srcH)));
    return &texture.pixels[static_cast<size_t>(ty) * texture.width * 4];
  };
  const auto inUnit = [](float v) { return v >= 0 && v < 1; };
  // s and t at the centre of pixel column 0 of row y.
  const auto sRowAt = [&](int y) { return (0.5f - p0.x) * dsdx + (y + 0.5f - p0.y) * dsdy; };
  const auto tRowAt = [&](int y) { return (0.5f - p0.x) * dtdx + (y + 0.5f - p0.y) * dtdy; };
  // The covered pixels of a row are one run (s and t are linear in x): narrow the row to the
  // run with a pixel of slack, trim the slack at both ends with the exact test, then fill the
  // run without testing each pixel.
  const auto trim = [](int& from, int& to, auto inside) {
    while (from < to && !inside(from)) ++from;
    while (to > from && !inside(to - 1)) --to;
  };

  if (e1.y == 0 && e2.x == 0) {
    // Not turned: s depends on x only and t on y only, so every row covers the same run from
    // the same texel columns, found once, and t decides whether a row is covered at all. The
    // terms in y of s (and in x of t) are zeros, so the values match the general case's.
    const float sRow = sRowAt(y0);
    int from = x0, to = x1;
    NarrowSpan(sRow, dsdx, from, to);
    trim(from, to, [&](int x) { return inUnit(sRow + x * dsdx); });
    for (int x = from; x < to; ++x)
      texelOffsets_[static_cast<size_t>(x - from)] =
          static_cast<uint32_t>(column(sRow + x * dsdx)) * 4;
    for (int y = y0; y < y1 && from < to; ++y) {
      const float t = tRowAt(y) + from * dtdx;
      if (!inUnit(t)) continue;
      uint8_t* row = &target_.pixels[(static_cast<size_t>(y) * target_.width + from) * 4];
      BlendSpan(row, textureRow(t), texelOffsets_.data(), to - from, tint);
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const float sRow = sRowAt(y), tRow = tRowAt(y);
    int from = x0, to = x1;
    NarrowSpan(sRow, dsdx, from, to);
    NarrowSpan(tRow, dtdx, from, to);
    trim(from, to, [&](int x) { return inUnit(sRow + x * dsdx) && inUnit(tRow + x * dtdx); });
    for (int x = from; x < to; ++x) {
      const float s = sRow + x * dsdx, t = tRow + x * dtdx;
      texelOffsets_[static_cast<size_t>(x - from)] = static_cast<uint32_t>(
          (textureRow(t) - texture.pixels.data()) + static_cast<ptrdiff_t>(column(s)) * 4);
    }
    uint8_t* row = &target_.pixels[(static_cast<size_t>(y) * target_.width + from) * 4];
    BlendSpan(row, texture.pixels.data(), texelOffsets_.data(), to - from, tint);
  }
}

}  // namespace engine
