/*
 * Holds SdlRenderer to the results of SoftwareRenderer by drawing one frame through both and
 * comparing pixels. SharedFrame builds that frame and has to run once per renderer, since the
 * texture ids it puts in the list come from the renderer it is given. The fixture supplies an SDL
 * renderer over a memory surface. Another test covers texture ids and bounds, and the last one
 * goes through a hidden window to check the logical size and reading back.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/software_renderer.h"
#include "rect_quad.h"

namespace engine {
namespace {

// An SDL software renderer on a plain surface: no display needed.
class SdlRendererTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so surface has to stay declared before
  // sdlRenderer, which is built on it.
  SdlRendererTest()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32)),
        sdlRenderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SdlRendererTest() override {
    // The renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(surface);
  }

  SDL_Surface* surface;
  SDL_Renderer* sdlRenderer;
};

// The same frame through both renderers: textured, tinted, half transparent, clipped.
DrawList SharedFrame(Renderer& r) {
  Image checker(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      checker.Set(x, y, (x + y) % 2 ? Rgba8{250, 200, 20, 255} : Rgba8{20, 60, 200, 160});
  const TextureId tex = r.CreateTexture(checker);
  DrawList list;
  list.Add(Rect(4, 4, 32, 32, tex, {0, 0, 4, 4}, {1, 1, 1, 1}), {});
  list.Add(Rect(20, 12, 40, 24, kWhiteTexture, {0, 0, 1, 1}, {1, 0.2f, 0.2f, 0.5f}),
           {DrawOrder::Space::World, 0, 1, 0});
  // Clipped at texel scale: SDL's own software rasteriser rounds stretched, clipped copies to
  // whole texels, which window renderers do not.
  Image gradient(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      gradient.Set(x, y, {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 32), 90, 255});
  DrawQuad clipped = Rect(4, 34, 16, 8, r.CreateTexture(gradient), {0, 0, 16, 8}, {0.5f, 1, 1, 1});
  // The quad spans x 4 to 20 and y 34 to 42, the clip x 8 to 32 and y 36 to 44, which leaves x 8
  // to 20 and y 36 to 42 visible.
  clipped.clip = {true, {8, 36, 24, 8}};
  list.Add(clipped, {DrawOrder::Space::Ui, 0, 0, 0});
  list.Sort();
  return list;
}

TEST_F(SdlRendererTest, DrawsTheSameFrameAsTheSoftwareRenderer) {
  ASSERT_NE(sdlRenderer, nullptr) << SDL_GetError();
  SdlRenderer sdl(sdlRenderer);
  SoftwareRenderer software(64, 48);
  EXPECT_EQ(sdl.width(), 64);
  EXPECT_EQ(sdl.height(), 48);
  // 0.1 of 255 is 25.5, which the background check below expects to read back as 26.
  const Color clear{0.1f, 0.1f, 0.1f, 1};
  const FrameStats a = sdl.DrawFrame(SharedFrame(sdl), clear);
  const FrameStats b = software.DrawFrame(SharedFrame(software), clear);
  EXPECT_EQ(a.drawCalls, 3u);
  EXPECT_EQ(a.drawCalls, b.drawCalls);
  EXPECT_EQ(a.quads, b.quads);

  const Image fromSdl = sdl.ReadPixels();
  const Image& fromSoftware = software.target();
  ASSERT_EQ(fromSdl.pixels.size(), fromSoftware.pixels.size());
  // Up to 30 of the 3072 pixels may be off by more than 3 in a colour channel; alpha is not
  // compared here.
  int differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const Rgba8 p = fromSdl.At(x, y), q = fromSoftware.At(x, y);
      const bool differs =
          std::abs(p.r - q.r) > 3 || std::abs(p.g - q.g) > 3 || std::abs(p.b - q.b) > 3;
      differing += differs;
    }
  // Edge rules of the two rasterisers may differ by a pixel along a quad's border.
  EXPECT_LE(differing, 64 * 48 / 100);
  EXPECT_EQ(fromSdl.At(10, 38), fromSoftware.At(10, 38));   // inside the clip
  EXPECT_EQ(fromSdl.At(40, 40), (Rgba8{26, 26, 26, 255}));  // clipped away: the background
}

TEST_F(SdlRendererTest, TexturesAreMadeUpdatedAndReused) {
  SdlRenderer sdl(sdlRenderer);
  const TextureId a = sdl.CreateTexture(Image(3, 5, {1, 2, 3, 4}));
  EXPECT_NE(a, kWhiteTexture);
  EXPECT_EQ(sdl.TextureBounds(a), (PixelRect{0, 0, 3, 5}));
  sdl.UpdateTexture(a, Image(8, 2));
  EXPECT_EQ(sdl.TextureBounds(a), (PixelRect{0, 0, 8, 2}));
  sdl.DestroyTexture(a);
  EXPECT_EQ(sdl.TextureBounds(a), (PixelRect{}));
  // The id freed above is handed out again.
  EXPECT_EQ(sdl.CreateTexture(Image(1, 1)), a);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SdlWindowRendererTest, DrawsIntoAWindowOnTheDummyVideoDriver) {
  // SDL reads this hint when the video subsystem starts, so it must be set before the init call.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 72, 128, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // The inner block ends the renderer's life before SDL_DestroyWindow takes away the window it
    // draws to.
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::ForWindow(window);
    ASSERT_NE(renderer, nullptr);
    // The game draws at 720x1280 whatever the window's size.
    SDL_RenderSetLogicalSize(renderer->sdl(), 720, 1280);
    EXPECT_EQ(renderer->width(), 720);
    EXPECT_EQ(renderer->height(), 1280);
    DrawList list;
    list.Sort();
    renderer->DrawFrame(list, {0, 1, 0, 1});
    // Zero by zero turns the logical size off, so the read below returns the window's own 72
    // pixels across.
    SDL_RenderSetLogicalSize(renderer->sdl(), 0, 0);
    const Image shot = renderer->ReadPixels();
    ASSERT_EQ(shot.width, 72);
    EXPECT_EQ(shot.At(10, 10), (Rgba8{0, 255, 0, 255}));
    // SDL does not promise the back buffer's contents after presenting, so the pixels are read
    // before this call.
    renderer->Present();
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
