/*
 * Keeps a table of SDL textures indexed by TextureId and turns the batches of a sorted list into
 * triangles for SDL. DrawFrame looks up the batch's texture, sets its clip, fills the shared
 * vertex and index buffers and submits them before the next batch reuses them. Destroyed ids go to
 * a free list that CreateTexture draws from first, so an id kept after DestroyTexture may later
 * name another texture. Drawn frames reach the window through Present.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include "engine/log/log.h"

namespace engine {

// Vertex and index storage reused from frame to frame.
struct SdlRenderer::Geometry {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, false) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool owned)
    : renderer_(renderer), owned_(owned), geometry_(std::make_unique<Geometry>()) {
  // The white entry has no SDL texture, so its quads show their vertex colors alone; the 1x1 size
  // keeps the divisions in DrawFrame finite.
  textures_.push_back({nullptr, 1, 1});
  // Room for a batch of 1024 quads, at 4 vertices and 6 indices a quad.
  geometry_->vertices.reserve(4096);
  geometry_->indices.reserve(6144);
  // SDL blends untextured geometry by this mode, not by a texture's; without it translucent quads
  // on the white texture would draw opaque.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    LogError(std::string("render: cannot create an SDL renderer: ") + SDL_GetError());
    return nullptr;
  }
  // The constructor is private, out of reach of make_unique.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, true));
}

SdlRenderer::~SdlRenderer() {
  // Textures go before the renderer, since SDL_DestroyRenderer frees those it still has; a
  // caller's own renderer must therefore outlive this object.
  for (const Texture& t : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (owned_) SDL_DestroyRenderer(renderer_);
}

int SdlRenderer::width() const {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  // SDL reports a logical size of 0 when none is set.
  if (w <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::height() const {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

SDL_Texture* SdlRenderer::MakeTexture(const Image& pixels) const {
  // RGBA32 means the bytes R, G, B, A in memory on either endianness, as Image stores them.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (!texture) {
    LogError(std::string("render: cannot create an SDL texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.pixels.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

TextureId SdlRenderer::CreateTexture(const Image& pixels) {
  if (pixels.empty()) {
    LogError("render: cannot create a texture from an empty image");
    return kWhiteTexture;
  }
  // Created before an id is taken, so a failure leaves the free list as it was.
  SDL_Texture* texture = MakeTexture(pixels);
  if (!texture) return kWhiteTexture;
  const Texture entry{texture, pixels.width, pixels.height};
  if (!freeIds_.empty()) {
    const TextureId id = freeIds_.back();
    freeIds_.pop_back();
    textures_[id] = entry;
    return id;
  }
  textures_.push_back(entry);
  return static_cast<TextureId>(textures_.size() - 1);
}

void SdlRenderer::UpdateTexture(TextureId texture, const Image& pixels) {
  if (texture == kWhiteTexture || texture >= textures_.size() || !textures_[texture].texture ||
      pixels.empty())
    return;
  Texture& entry = textures_[texture];
  if (entry.width == pixels.width && entry.height == pixels.height) {
    SDL_UpdateTexture(entry.texture, nullptr, pixels.pixels.data(), pixels.width * 4);
    return;
  }
  // The old texture is destroyed once its replacement exists; if that fails, the id keeps its old
  // pixels and size.
  if (SDL_Texture* replacement = MakeTexture(pixels)) {
    SDL_DestroyTexture(entry.texture);
    entry = {replacement, pixels.width, pixels.height};
  }
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  if (texture == kWhiteTexture || texture >= textures_.size() || !textures_[texture].texture)
    return;
  SDL_DestroyTexture(textures_[texture].texture);
  // The null texture makes a second destroy return early, so the id is not freed twice, and
  // DrawFrame draws it as white.
  textures_[texture] = {};
  freeIds_.push_back(texture);
}

PixelRect SdlRenderer::TextureBounds(TextureId texture) const {
  if (texture >= textures_.size()) return {};
  return {0, 0, textures_[texture].width, textures_[texture].height};
}

FrameStats SdlRenderer::DrawFrame(const DrawList& list, Color clear) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                         ToByte(clear.a));
  SDL_RenderClear(renderer_);
  std::vector<SDL_Vertex>& vertices = geometry_->vertices;
  std::vector<int>& indices = geometry_->indices;
  for (const DrawBatch& batch : list.batches()) {
    const Texture& texture = batch.texture < textures_.size() && textures_[batch.texture].texture
                                 ? textures_[batch.texture]
                                 : textures_[kWhiteTexture];
    if (batch.clip.enabled) {
      const SDL_Rect clip{batch.clip.rect.x, batch.clip.rect.y, batch.clip.rect.w,
                          batch.clip.rect.h};
      if (clip.w <= 0 || clip.h <= 0) continue;  // SDL reads an empty clip as "no clip"
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    vertices.clear();
    indices.clear();
    // Scales texels to SDL's 0..1 coordinates: in a texture 64 wide, a source at x 16 with width
    // 32 runs from 0.25 to 0.75.
    const float invW = 1.0f / texture.width, invH = 1.0f / texture.height;
    for (size_t i = 0; i < batch.count; ++i) {
      const DrawQuad& q = list.sorted(batch.first + i);
      const SDL_Color color{ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b), ToByte(q.tint.a)};
      const float u0 = q.source.x * invW, u1 = (q.source.x + q.source.w) * invW;
      const float v0 = q.source.y * invH, v1 = (q.source.y + q.source.h) * invH;
      const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      // Indices count from the batch's first vertex: the second quad has base 4 and gives
      // triangles 4, 5, 6 and 4, 6, 7.
      const int base = static_cast<int>(vertices.size());
      for (int c = 0; c < 4; ++c)
        vertices.push_back({{q.corners[c].x, q.corners[c].y}, color, uv[c]});
      for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(base + index);
    }
    SDL_RenderGeometry(renderer_, texture.texture, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
  // SDL keeps the clip between calls, so the last batch's would cut whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Taken from the list, so batches skipped for an empty clip are counted too.
  return {list.size(), list.batches().size()};
}

Image SdlRenderer::ReadPixels() const {
  Image image(width(), height());
  if (image.empty()) return image;
  // A failed read is logged, and the image is still returned at full size.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           image.width * 4) != 0)
    LogError(std::string("render: cannot read pixels: ") + SDL_GetError());
  return image;
}

void SdlRenderer::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
