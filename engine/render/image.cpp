/*
 * Moves images between files or memory and a tightly packed RGBA buffer, using SDL2_image. Both
 * loaders produce an SDL surface and pass it to ToRgba, which takes ownership, converts it and
 * copies the rows out. SavePng goes the other way, wrapping the buffer in a surface without
 * copying it.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

// A negative side counts as 0 for the buffer, but `width` and `height` keep the values given.
Image::Image(int w, int h, Rgba8 fill)
    : width(w), height(h), pixels(static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4) {
  Fill(fill);
}

void Image::Fill(Rgba8 c) {
  if (pixels.size() < 4) return;
  const uint8_t first[4] = {c.r, c.g, c.b, c.a};
  // Seeds the doubling below: for 5 pixels (20 bytes) it copies 4, 8 and then the last 4 bytes.
  std::memcpy(pixels.data(), first, 4);
  // Doubling copies: the filled part is copied onto the rest.
  for (size_t filled = 4; filled < pixels.size(); filled *= 2)
    std::memcpy(pixels.data() + filled, pixels.data(), std::min(filled, pixels.size() - filled));
}

namespace {

// The surface as RGBA; frees it. Empty (and `error` set, naming `what`) when it cannot.
Image ToRgba(SDL_Surface* loaded, const std::string& what, std::string* error) {
  // Null is accepted here so that the loaders can pass on a failed load unchecked.
  if (!loaded) {
    if (error) *error = "cannot read image " + what + ": " + IMG_GetError();
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Released before the result is tested, so a failed conversion does not leak it.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = "cannot convert image " + what + ": " + SDL_GetError();
    return {};
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copies row by row because a surface's pitch may be larger than its width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

Image LoadImageFile(const std::filesystem::path& path, std::string* error) {
  return ToRgba(IMG_Load(path.string().c_str()), path.string(), error);
}

Image DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
  // SDL takes the size as an int, so a larger one would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    if (error) *error = "cannot read an image of " + std::to_string(bytes.size()) + " bytes";
    return {};
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // IMG_Load_RW closes the source (second argument 1).
  return ToRgba(source ? IMG_Load_RW(source, 1) : nullptr, "from memory", error);
}

bool SavePng(const Image& image, const std::filesystem::path& path, std::string* error) {
  if (image.empty()) {
    if (error) *error = "cannot write an empty image to " + path.string();
    return false;
  }
  // The surface only borrows the pixels; IMG_SavePNG does not write through it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = std::string("cannot wrap image: ") + SDL_GetError();
    return false;
  }
  // IMG_SavePNG answers 0 on success.
  const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
  // Frees only the surface; the pixels still belong to `image`.
  SDL_FreeSurface(surface);
  if (!ok && error) *error = "cannot write " + path.string() + ": " + IMG_GetError();
  return ok;
}

}  // namespace engine
