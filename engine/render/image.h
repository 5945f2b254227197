#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One pixel with straight (not premultiplied) alpha, 8 bits per channel.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba8, Rgba8) = default;
};

// An RGBA image in memory, rows top to bottom, 4 bytes per pixel in R, G, B, A order.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  Image() = default;
  Image(int w, int h, Rgba8 fill = {});

  bool empty() const { return width <= 0 || height <= 0; }
  Rgba8 At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void Set(int x, int y, Rgba8 c) {
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
  }
  void Fill(Rgba8 c);
};

// Reads a PNG (or any format SDL2_image reads) into RGBA. On failure returns an empty image
// and sets `error` to a message naming the file.
Image LoadImageFile(const std::filesystem::path& path, std::string* error = nullptr);
// The same for the bytes of an image file in memory (at most 2 GiB).
Image DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);
// Writes the image as a PNG; false (and a message in `error`) when it cannot.
bool SavePng(const Image& image, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
