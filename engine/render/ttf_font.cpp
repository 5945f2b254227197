/*
 * Rasterises glyphs with SDL_ttf on first use and packs them into one growing atlas per pixel
 * size. A glyph request finds or makes the atlas, then caches the glyph's placement there. Pack
 * changes only the image in memory and marks it dirty, so Commit must run before the new glyphs
 * are drawn. Without a usable font, estimated metrics and empty glyphs keep layout working.
 */
#include "engine/render/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;

// Sizes that round alike share an atlas: 30.6 and 31.4 both give 31. The negated test also sends
// NaN to 1, and 600 is capped to 512.
int PixelSize(float size) {
  if (!(size >= 1)) return 1;
  return std::min(512, static_cast<int>(std::lround(size)));
}

}  // namespace

// Glyphs sit left to right on shelves: shelfX and shelfY mark the next free spot, and shelfHeight
// is the tallest glyph on the current shelf. A null font marks a fallback atlas, which keeps the
// white texture.
struct TtfFont::Atlas {
  TTF_Font* font = nullptr;
  FontMetrics metrics;
  Image image{kAtlasWidth, 64};
  TextureId texture = kWhiteTexture;
  int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
  std::unordered_map<char32_t, GlyphInfo> glyphs;
  bool dirty = false;
};

TtfFont::TtfFont(Renderer& renderer, std::filesystem::path path)
    : renderer_(renderer), path_(std::move(path)) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    LogError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    failed_ = true;
  }
}

// Fonts are closed before TTF_Quit, which is called only to match a TTF_Init that succeeded.
TtfFont::~TtfFont() {
  for (auto& [size, atlas] : atlases_) {
    if (atlas->font) TTF_CloseFont(atlas->font);
    if (atlas->texture != kWhiteTexture) renderer_.DestroyTexture(atlas->texture);
  }
  if (ttfStarted_) TTF_Quit();
}

TtfFont::Atlas* TtfFont::AtlasFor(float size) {
  const int pixels = PixelSize(size);
  if (auto it = atlases_.find(pixels); it != atlases_.end()) return it->second.get();
  auto atlas = std::make_unique<Atlas>();
  // One failure stops all later attempts to open the font, so the error is logged once and further
  // sizes go straight to the estimates.
  if (!failed_) {
    atlas->font = TTF_OpenFont(path_.string().c_str(), pixels);
    if (!atlas->font) {
      LogError("text: cannot open font " + path_.string() + ": " + TTF_GetError());
      failed_ = true;
    }
  }
  if (atlas->font) {
    // SDL_ttf reports descent as a negative number, while FontMetrics wants a distance, so -7
    // becomes 7.
    atlas->metrics = {static_cast<float>(TTF_FontAscent(atlas->font)),
                      static_cast<float>(-TTF_FontDescent(atlas->font)),
                      static_cast<float>(TTF_FontLineSkip(atlas->font))};
    atlas->texture = renderer_.CreateTexture(atlas->image);
  } else {
    // Estimates in proportion to the size: 20 pixels give ascent 16, descent 4 and line height 24.
    atlas->metrics = {pixels * 0.8f, pixels * 0.2f, pixels * 1.2f};
  }
  return atlases_.emplace(pixels, std::move(atlas)).first->second.get();
}

FontMetrics TtfFont::Metrics(float size) {
  return AtlasFor(size)->metrics;
}

GlyphInfo TtfFont::Glyph(char32_t codepoint, float size) {
  Atlas& atlas = *AtlasFor(size);
  if (auto it = atlas.glyphs.find(codepoint); it != atlas.glyphs.end()) return it->second;
  GlyphInfo glyph;
  // Cached glyphs keep this id, which holds because Commit updates the texture in place.
  glyph.texture = atlas.texture;
  if (!atlas.font) {
    glyph.advance = PixelSize(size) * 0.55f;
  } else {
    int advance = 0;
    if (TTF_GlyphMetrics32(atlas.font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) ==
        0)
      glyph.advance = static_cast<float>(advance);
    if (codepoint != ' ') Pack(atlas, codepoint, glyph);
  }
  // Cached even when nothing was packed, so a glyph that fails to render is not tried again.
  atlas.glyphs.emplace(codepoint, glyph);
  return glyph;
}

// Leaves glyph.source empty whenever it cannot place a picture; the advance set by the caller
// still holds.
void TtfFont::Pack(Atlas& atlas, char32_t codepoint, GlyphInfo& glyph) {
  SDL_Surface* rendered =
      TTF_RenderGlyph32_Blended(atlas.font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  const auto alphaAt = [&](int x, int y) {
    // RGBA32 fixes the byte order on every platform, so alpha is byte 3. Rows are stepped by pitch
    // because they may be padded.
    return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  // Only the inked part goes into the atlas.
  int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alphaAt(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  const int w = right - left + 1, h = bottom - top + 1;
  if (right >= 0 && w + 2 * kPadding <= kAtlasWidth) {
    // With shelfX at 500, a glyph 20 wide needs 521 of 512 columns, so it opens a new shelf below
    // the tallest glyph of this one.
    if (atlas.shelfX + w + kPadding > kAtlasWidth) {
      atlas.shelfX = kPadding;
      atlas.shelfY += atlas.shelfHeight + kPadding;
      atlas.shelfHeight = 0;
    }
    // Doubles the height from 64 up to 4096. The width never changes, so the copied rows keep
    // their places and source rectangles already handed out stay right.
    while (atlas.shelfY + h + kPadding > atlas.image.height &&
           atlas.image.height * 2 <= kMaxAtlasHeight) {
      Image taller(kAtlasWidth, atlas.image.height * 2);
      std::copy(atlas.image.pixels.begin(), atlas.image.pixels.end(), taller.pixels.begin());
      atlas.image = std::move(taller);
    }
    if (atlas.shelfY + h + kPadding <= atlas.image.height) {
      // White with the coverage in alpha lets the quad's tint set the colour, so one atlas serves
      // text of every colour.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          atlas.image.Set(atlas.shelfX + x, atlas.shelfY + y,
                          {255, 255, 255, alphaAt(left + x, top + y)});
      // The rendered cell starts at the font's ascent line; its pen origin is at x 0.
      glyph.source = {atlas.shelfX, atlas.shelfY, w, h};
      glyph.offsetX = static_cast<float>(left);
      // Measured from the baseline with y down: ink starting at row 5 under an ascent of 25 gives
      // -20.
      glyph.offsetY = static_cast<float>(top) - atlas.metrics.ascent;
      atlas.shelfX += w + kPadding;
      atlas.shelfHeight = std::max(atlas.shelfHeight, h);
      atlas.dirty = true;
    } else {
      LogWarning("text: glyph atlas full; a glyph is left out");
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

// Uploads each changed atlas whole, once, however many glyphs were added since the last call.
void TtfFont::Commit() {
  for (auto& [size, atlas] : atlases_)
    if (atlas->dirty) {
      renderer_.UpdateTexture(atlas->texture, atlas->image);
      atlas->dirty = false;
    }
}

}  // namespace engine
