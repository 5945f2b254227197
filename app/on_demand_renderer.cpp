/*
 * Forwards every renderer call to the software renderer, except that a frame is drawn only after
 * DrawNextFrame has asked for it. One request covers one frame.
 */
#include "app/on_demand_renderer.h"

#include "engine/render/software_renderer.h"

namespace app {

int OnDemandRenderer::width() const {
  return target_.width();
}

int OnDemandRenderer::height() const {
  return target_.height();
}

engine::TextureId OnDemandRenderer::CreateTexture(const engine::Image& pixels) {
  return target_.CreateTexture(pixels);
}

void OnDemandRenderer::UpdateTexture(engine::TextureId texture, const engine::Image& pixels) {
  target_.UpdateTexture(texture, pixels);
}

void OnDemandRenderer::DestroyTexture(engine::TextureId texture) {
  target_.DestroyTexture(texture);
}

engine::PixelRect OnDemandRenderer::TextureBounds(engine::TextureId texture) const {
  return target_.TextureBounds(texture);
}

engine::FrameStats OnDemandRenderer::DrawFrame(const engine::DrawList& list, engine::Color clear) {
  // A skipped frame reports default statistics and leaves the target untouched, so ReadPixels
  // still gives what the target held before.
  if (!drawNext_) return {};
  drawNext_ = false;
  return target_.DrawFrame(list, clear);
}

engine::Image OnDemandRenderer::ReadPixels() const {
  return target_.ReadPixels();
}

}  // namespace app
