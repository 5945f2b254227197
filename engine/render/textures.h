#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Sprites loaded from image files under the content folder, one texture per file, cached by
// relative path ("sprites/Piece_1.png"). A sprite covers the whole image, pivot at its centre,
// 100 pixels per unit. Textures live as long as the cache.
class Textures {
 public:
  explicit Textures(Renderer& renderer,
                    std::filesystem::path root = std::filesystem::path(MATCHVAULT_CONTENT_DIR));
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // The sprite of a file, loading it on first use; nullptr (and an error logged) when the path
  // is absolute, climbs out of the root, or the file cannot be read.
  const Sprite* Load(std::string_view relativePath);
  size_t size() const { return sprites_.size(); }

 private:
  Renderer& renderer_;
  std::filesystem::path root_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
