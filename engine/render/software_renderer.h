#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Draws frames into an RGBA image in memory with its own rasteriser: textured, tinted,
// rotated quads, alpha blending and clip rectangles. Needs no display, so headless runs and
// tests draw exactly what a window would show.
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
  void DrawQuadPixels(const DrawQuad& quad, const Image& texture, const PixelRect& clip);

  Image target_;
  std::vector<Image> textures_;  // by id; a destroyed texture leaves an empty slot
  std::vector<TextureId> freeIds_;
};

}  // namespace engine
