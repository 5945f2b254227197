#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "game/ui/behaviour_singleton.h"

namespace game {

// Downloads remote pictures and GIF bytes, one at a time per queue. A picture is kept as a sprite
// in memory and as a PNG on disk under the data folder's "/ImageCache", named by the MD5 of its
// URL; once that file exists the picture is read from it ("file://" + its path). GIF bytes are
// kept raw, as the data folder's "<md5>.bat". Every waiting request for a URL is answered by one
// download, on the main thread; a failed download, or a requester whose object went, gets no
// answer. Lives for the process.
class WebImageManager : public BehaviourSingleton<WebImageManager> {
 public:
  using SpriteCallback = std::function<void(const engine::Sprite* sprite)>;
  using BytesCallback = std::function<void(const std::vector<uint8_t>& bytes)>;

  static constexpr std::string_view kCacheFolder = "ImageCache";
  static constexpr double kDownloadTimeoutSeconds = 30;

  // The picture at `url` for `context`'s sake (null: no owner). An empty URL answers nullptr at
  // once.
  void LoadImage(const std::string& url, SpriteCallback callback,
                 const engine::GameObject* context);
  // The GIF bytes at `url`.
  void LoadGif(const std::string& url, BytesCallback callback, const engine::GameObject* context);

  // The 32-character lower-case MD5 of the URL, and the cache files named by it.
  static std::string UrlKey(std::string_view url);
  std::filesystem::path PictureFile(std::string_view url) const;
  static std::filesystem::path GifFile(std::string_view url);
  const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }

 protected:
  void OnSingletonInit() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class Callback>
  struct Task {
    std::string url;
    Callback callback;
    uint64_t contextId = 0;  // 0: no owner
  };
  // A local file read, answered in the next frame as a download would be.
  struct FileRead {
    bool gif = false;
    std::string url;
    std::filesystem::path path;
  };

  void PumpImages();
  void PumpGifs();
  void OnImage(const std::string& url, const engine::Image& image);
  void OnGif(const std::string& url, const std::optional<std::vector<uint8_t>>& bytes);
  bool ContextAlive(uint64_t contextId) const;
  const engine::Sprite* MakeSprite(const std::string& url, const engine::Image& image);

  std::filesystem::path cacheDirectory_;
  std::vector<Task<SpriteCallback>> imageTasks_;
  std::map<std::string, engine::Sprite, std::less<>> spriteCache_;
  bool imageBusy_ = false;
  std::vector<Task<BytesCallback>> gifTasks_;
  bool gifBusy_ = false;
  std::vector<FileRead> fileReads_;
  std::vector<engine::TextureId> textures_;
  // Downloads still running when the manager goes find it gone.
  engine::Lifetime lifetime_;
};

}  // namespace game
