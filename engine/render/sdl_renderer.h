#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws frames through an SDL_Renderer, usually a window's: each batch of the list is one
// SDL_RenderGeometry call. Textures sample nearest texels and blend like SoftwareRenderer.
// The target size is the renderer's logical size when one is set, else its output size.
class SdlRenderer final : public Renderer {
 public:
  // Draws through `renderer`, which stays the caller's.
  explicit SdlRenderer(SDL_Renderer* renderer);
  // Makes a renderer for the window (accelerated with vsync when possible, else software) and
  // owns it; nullptr (and an error logged) when SDL cannot.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int width() const override;
  int height() const override;

  TextureId CreateTexture(const Image& pixels) override;
  void UpdateTexture(TextureId texture, const Image& pixels) override;
  void DestroyTexture(TextureId texture) override;
  PixelRect TextureBounds(TextureId texture) const override;

  FrameStats DrawFrame(const DrawList& list, Color clear) override;
  // Read before Present: after it the back buffer's contents are undefined.
  Image ReadPixels() const override;
  // Shows the drawn frame in the window.
  void Present();

  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  struct Geometry;

  SdlRenderer(SDL_Renderer* renderer, bool owned);
  SDL_Texture* MakeTexture(const Image& pixels) const;

  SDL_Renderer* renderer_;
  bool owned_;
  std::vector<Texture> textures_;  // index 0: white, drawn untextured
  std::vector<TextureId> freeIds_;
  std::unique_ptr<Geometry> geometry_;
};

}  // namespace engine
