#pragma once

#include "engine/render/renderer.h"

namespace engine {
class SoftwareRenderer;
}

namespace app {

// A software renderer that draws only the frames asked for: runs that look at a few frames (the
// scripted player keeps one per level moment) skip the cost of building and drawing all the
// others. Textures are made as usual, so any frame can be drawn.
class OnDemandRenderer final : public engine::Renderer {
 public:
  explicit OnDemandRenderer(engine::SoftwareRenderer& target) : target_(target) {}

  // The next frame is drawn; later ones are not until asked again.
  void DrawNextFrame() { drawNext_ = true; }

  int width() const override;
  int height() const override;
  engine::TextureId CreateTexture(const engine::Image& pixels) override;
  void UpdateTexture(engine::TextureId texture, const engine::Image& pixels) override;
  void DestroyTexture(engine::TextureId texture) override;
  engine::PixelRect TextureBounds(engine::TextureId texture) const override;
  engine::FrameStats DrawFrame(const engine::DrawList& list, engine::Color clear) override;
  bool DrawsNextFrame() const override { return drawNext_; }
  engine::Image ReadPixels() const override;

 private:
  engine::SoftwareRenderer& target_;
  bool drawNext_ = false;
};

}  // namespace app
