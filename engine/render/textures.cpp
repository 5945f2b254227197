/*
 * Loads image files into renderer textures and keeps a sprite for each path, so later requests for
 * that path skip the disk.
 */
#include "engine/render/textures.h"

#include "engine/log/log.h"

namespace engine {
namespace {

// Judges the path's text alone, by whole components: "a/../b.png" is refused, while "a..b.png"
// passes.
bool StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

}  // namespace

Textures::Textures(Renderer& renderer, std::filesystem::path root)
    : renderer_(renderer), root_(std::move(root)) {}

// Uses the renderer, which must therefore outlive this cache.
Textures::~Textures() {
  for (const auto& [path, sprite] : sprites_) renderer_.DestroyTexture(sprite.texture);
}

// Failures are not cached, so a later call tries again and logs again.
const Sprite* Textures::Load(std::string_view relativePath) {
  if (auto it = sprites_.find(relativePath); it != sprites_.end()) return &it->second;
  const std::filesystem::path relative(relativePath);
  if (!StaysInside(relative)) {
    LogError("textures: refusing path outside the content folder: " + std::string(relativePath));
    return nullptr;
  }
  std::string error;
  const Image image = LoadImageFile(root_ / relative, &error);
  if (image.empty()) {
    LogError("textures: " + error);
    return nullptr;
  }
  Sprite sprite;
  sprite.texture = renderer_.CreateTexture(image);
  sprite.region = {0, 0, image.width, image.height};
  // Map nodes don't move, so returned pointers stay valid as more sprites are added.
  return &sprites_.emplace(std::string(relativePath), sprite).first->second;
}

}  // namespace engine
