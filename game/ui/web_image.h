#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/math/vec.h"
#include "engine/render/gif_decoder.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/ui/gif_decode_worker.h"

namespace engine::ui {
class Image;
}

namespace game {

// Shows a picture fetched by URL on the interface image of its object: a still picture (any
// format the image loader reads), or, for a URL ending in ".gif", an animated GIF decoded off the
// main thread and played frame by frame, looping for ever. All frames are drawn into one texture
// the component owns (unless `sharedTexture` is off); further images can mirror the frame shown.
// Downloads go through the WebImageManager and its disk cache. Main thread.
class WebImage : public engine::Component {
 public:
  // Frames declaring this delay or less play at the default interval.
  static constexpr float kShortestDelay = 0.0166f;
  static constexpr float kDefaultInterval = 0.1f;
  static constexpr float kSlowestSpeed = 0.01f;

  bool ignoreTimeScale = false;
  bool sharedTexture = true;

  // The picture at `url`; with `setNativeSize` the image takes the picture's size.
  void SetUrl(const std::string& url, bool setNativeSize);
  // The picture at `url`, fitted inside width x height keeping its aspect.
  void SetUrl(const std::string& url, float width, float height);

  void Pause() { isPlaying_ = false; }
  void Resume() { isPlaying_ = true; }
  // Stops and goes back to the first frame.
  void Stop();
  // Stops, forgets the URL and the decoded frames (and the GIF bytes when asked).
  void Clear(bool clearBytes);
  void ClearBytes() { gifBytes_.clear(); }
  // Another image that shows the frame this one shows, until its object goes.
  void AddMirrorImage(engine::ui::Image& image);

  // Seconds the current frame shows at speed 1.
  float interval() const;
  float playbackSpeed() const { return playbackSpeed_; }
  void SetPlaybackSpeed(float speed);
  int loopCount() const { return loopCount_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool isPlaying() const { return isPlaying_; }
  size_t frameCount() const { return gifTextures_.size(); }
  int spriteIndex() const { return spriteIndex_; }
  float firstFrameDelay() const { return firstFrameDelay_; }
  const std::string& currentUrl() const { return currentUrl_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Frame {
    engine::GifFrame gif;
    engine::TextureId texture = engine::kWhiteTexture;  // its own texture, without sharing
  };

  engine::ui::Image* TargetImage();
  void OnSprite(const engine::Sprite* sprite);
  void OnBytes(const std::vector<uint8_t>& bytes);
  void OnFrame(const engine::GifFrame& frame);
  // Sizes the image to (w, h): natively, or fitted into the target size.
  void SizeTo(engine::Vec2 size);
  void ShowFrame(size_t index);
  double Now() const;
  void DestroyTextures();

  engine::ui::Image* image_ = nullptr;
  std::string currentUrl_;
  std::vector<Frame> gifTextures_;
  double nextFrameTime_ = 0;
  int spriteIndex_ = 0;
  int loopCount_ = 0;
  int width_ = 0;
  int height_ = 0;
  float firstFrameDelay_ = kDefaultInterval;
  float playbackSpeed_ = 1;
  std::optional<GifDecodeWorker::Job> decoder_;
  std::vector<uint64_t> mirrorImages_;  // the mirrors' objects
  engine::TextureId frameTexture_ = engine::kWhiteTexture;
  bool isPlaying_ = false;
  bool setNativeSize_ = false;
  std::optional<engine::Vec2> targetSize_;
  std::vector<uint8_t> gifBytes_;
  bool awaitingFirstFrame_ = true;
  engine::Lifetime lifetime_;
};

}  // namespace game
