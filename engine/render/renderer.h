#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/math/vec.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace engine {

// What one frame cost: quads drawn and draw calls (batches) issued.
struct FrameStats {
  size_t quads = 0;
  size_t drawCalls = 0;
};

// Draws sorted frames into a target of fixed size. Implementations: SoftwareRenderer (an image
// in memory) and SdlRenderer (an SDL_Renderer, usually a window). Both draw the same DrawList
// the same way: nearest-texel sampling, tint multiplied in, straight-alpha "over" blending.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  // Makes a texture from RGBA pixels; returns kWhiteTexture (and logs) when it cannot.
  virtual TextureId CreateTexture(const Image& pixels) = 0;
  // Replaces a texture's pixels; the size may change.
  virtual void UpdateTexture(TextureId texture, const Image& pixels) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  // Size in pixels, (0, 0) for an unknown texture.
  virtual PixelRect TextureBounds(TextureId texture) const = 0;

  // Clears the target to `clear` and draws the list, which must have been sorted.
  virtual FrameStats DrawFrame(const DrawList& list, Color clear) = 0;
  // False when the next DrawFrame would draw nothing, so the frame need not be built.
  virtual bool DrawsNextFrame() const { return true; }
  // The target's current pixels.
  virtual Image ReadPixels() const = 0;

 protected:
  Renderer() = default;
};

// 8-bit channel of a colour in 0..1, rounded and clamped.
inline uint8_t ToByte(float channel) {
  const float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
  return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

}  // namespace engine
