#pragma once

#include <vector>

#include "engine/render/damage_grid.h"
#include "engine/render/quad_history.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws frames into an RGBA image in memory with its own rasteriser: textured, tinted,
// rotated quads, alpha blending and clip rectangles. Needs no display, so headless runs and
// tests draw exactly what a window would show. The image keeps the last frame: a new frame is
// drawn again only where its quads differ from the last one's (see QuadHistory), which leaves
// every pixel as a full redraw would.
class SoftwareRenderer final : public Renderer {
 public:
  SoftwareRenderer(int width, int height);

  int width() const override { return target_.width; }
  int height() const override { return target_.height; }

  TextureId CreateTexture(const Image& pixels) override;
  void UpdateTexture(TextureId texture, const Image& pixels) override;
  void DestroyTexture(TextureId texture) override;
  PixelRect TextureBounds(TextureId texture) const override;

  FrameStats DrawFrame(const DrawList& list, Color clear) override;
  Image ReadPixels() const override { return target_; }
  // The target itself, without a copy.
  const Image& target() const { return target_; }

 private:
  const Image& TextureOf(TextureId texture) const;
  void ChangedPixelsOf(TextureId texture);
  // Clears `region` and draws every quad of the list that reaches into it, clipped to it.
  void DrawRegion(const DrawList& list, const PixelRect& region, Rgba8 clear);
  void DrawQuadPixels(const DrawQuad& quad, const Image& texture, const PixelRect& clip);

  Image target_;
  std::vector<Image> textures_;  // by id; a destroyed texture leaves an empty slot
  // By id: changes each time the texture's pixels do (made, updated, destroyed), never to a
  // value it had before, so a quad of the last frame draws the same pixels only if it matches.
  std::vector<uint32_t> textureVersions_;
  uint32_t textureChanges_ = 0;
  std::vector<TextureId> freeIds_;
  // Byte offsets of the texels of one row's run, for as many pixels as a row has.
  std::vector<uint32_t> texelOffsets_;
  QuadHistory history_;
  DamageGrid damage_;
  bool drawn_ = false;  // the target holds a frame
  Rgba8 lastClear_;
};

}  // namespace engine
