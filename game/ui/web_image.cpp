/*
 * Loads the picture behind a URL and shows it on the object's image, either once as a still or as
 * a timed run of GIF frames. SetUrl asks WebImageManager for it: a sprite comes back to OnSprite,
 * GIF bytes to OnBytes, which hands them to the decode worker. Decoded frames arrive one by one in
 * OnFrame and collect in gifTextures_, while Update moves spriteIndex_ along that list and
 * ShowFrame uploads the pixels. Callbacks can come late, so those that touch the component first
 * check a watch on lifetime_.
 */
#include "game/ui/web_image.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/web_image_manager.h"

namespace game {
namespace {

engine::Sprite FrameSprite(engine::TextureId texture, const engine::Image& image) {
  return {texture, {0, 0, image.width, image.height}, {0.5f, 0.5f}, 100.0f};
}

}  // namespace

void WebImage::Start() {
  TargetImage();
}

// A found image is remembered, a miss is not, so an image component added later is still picked up
// by the next call.
engine::ui::Image* WebImage::TargetImage() {
  if (!image_) image_ = gameObject().GetComponent<engine::ui::Image>();
  return image_;
}

// The suffix alone picks the path, and case counts: "a.gif" is played, while "a.GIF" or
// "a.gif?x=1" loads as a still. Asking again for the current GIF only resumes it, whereas a still
// is requested anew each time. An empty URL leaves everything as it was.
void WebImage::SetUrl(const std::string& url, bool setNativeSize) {
  if (url.empty()) return;
  setNativeSize_ = setNativeSize;
  WebImageManager* manager = WebImageManager::Instance();
  if (!manager) return;
  if (!url.ends_with(".gif")) {
    manager->LoadImage(
        url,
        [this, alive = lifetime_.watch()](const engine::Sprite* sprite) {
          if (alive) OnSprite(sprite);
        },
        &gameObject());
  } else if (currentUrl_ != url) {
    manager->LoadGif(
        url,
        [this, alive = lifetime_.watch()](const std::vector<uint8_t>& bytes) {
          if (alive) OnBytes(bytes);
        },
        &gameObject());
  } else {
    isPlaying_ = true;
  }
  currentUrl_ = url;
}

void WebImage::SetUrl(const std::string& url, float width, float height) {
  // The target outlives this call: a later SetUrl(url, false) still fits into it, and only native
  // sizing overrides it.
  targetSize_ = engine::Vec2{width, height};
  SetUrl(url, false);
}

void WebImage::OnSprite(const engine::Sprite* sprite) {
  engine::ui::Image* image = TargetImage();
  if (!sprite || !image) return;
  image->SetSprite(*sprite);
  SizeTo({static_cast<float>(sprite->region.w), static_cast<float>(sprite->region.h)});
}

void WebImage::SizeTo(engine::Vec2 size) {
  engine::ui::Image* image = TargetImage();
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!image || !rect || size.x <= 0 || size.y <= 0) return;
  if (setNativeSize_) {
    image->SetNativeSize();
  } else if (targetSize_) {
    const engine::Vec2 target = *targetSize_;
    // The relatively wider side fills the target and the other follows. For a 100x100 target, a
    // 200x100 picture becomes 100x50 and a 100x200 one becomes 50x100.
    rect->SetSizeDelta(size.x / size.y > target.x / target.y
                           ? engine::Vec2{target.x, size.y * target.x / size.x}
                           : engine::Vec2{size.x * target.y / size.y, target.y});
  }
}

void WebImage::OnBytes(const std::vector<uint8_t>& bytes) {
  gifBytes_ = bytes;
  awaitingFirstFrame_ = true;
  // OnFrame cannot tell which job a frame came from, so the previous job is withdrawn before the
  // list is emptied for the new one.
  if (decoder_) GifDecodeWorker::Shared().Withdraw(*decoder_);
  DestroyTextures();
  const engine::Lifetime::Watch alive = lifetime_.watch();
  decoder_ = GifDecodeWorker::Shared().Decode(
      bytes, {.onSummary =
                  [this, alive](int loops, int w, int h) {
                    if (!alive) return;
                    loopCount_ = loops;
                    width_ = w;
                    height_ = h;
                  },
              .onFrame =
                  [this, alive](const engine::GifFrame& frame) {
                    if (alive) OnFrame(frame);
                  },
              .onFailure =
                  [url = currentUrl_](const std::string& error) {
                    // Works on its own copy of the URL and never touches the component, so it
                    // needs no watch.
                    engine::LogWarning("web image: " + url + ": " + error);
                  }});
}

// Playback starts with the first frame while others may still be decoding, so early loops run over
// the frames received so far. Later frames leave isPlaying_ alone, which lets a Pause made during
// decoding hold. kWhiteTexture marks a frame with no texture yet.
void WebImage::OnFrame(const engine::GifFrame& frame) {
  gifTextures_.push_back({frame, engine::kWhiteTexture});
  if (!awaitingFirstFrame_) return;
  awaitingFirstFrame_ = false;
  isPlaying_ = true;
  firstFrameDelay_ = static_cast<float>(frame.delaySeconds);
  const engine::ui::Image* image = TargetImage();
  if (setNativeSize_ || (image && image->sprite()))
    SizeTo({static_cast<float>(frame.image.width), static_cast<float>(frame.image.height)});
}

// A declared delay of 0.01 gives 0.1, one of 0.05 stays 0.05. Speed is applied by the callers.
float WebImage::interval() const {
  if (gifTextures_.empty()) return kDefaultInterval;
  const auto delay = static_cast<float>(gifTextures_[spriteIndex_].gif.delaySeconds);
  return delay <= kShortestDelay ? kDefaultInterval : delay;
}

double WebImage::Now() const {
  return ignoreTimeScale ? world().time().unscaledTime : world().time().time;
}

// Keeps the unplayed share of the current frame. With a 0.1 s frame, 0.05 s left and speed going
// from 1 to 2, the new wait is 0.05 * 0.5 = 0.025 s. The lower clamp keeps zero and negative
// speeds out of the divisions.
void WebImage::SetPlaybackSpeed(float speed) {
  const float oldSpeed = playbackSpeed_;
  const float step = interval();
  playbackSpeed_ = std::max(speed, kSlowestSpeed);
  const double now = Now();
  const double remaining = now < nextFrameTime_ ? nextFrameTime_ - now : 0;
  nextFrameTime_ = now + step / playbackSpeed_ * (remaining / (step / oldSpeed));
}

void WebImage::Update() {
  if (!isPlaying_ || gifTextures_.empty()) return;
  const double now = Now();
  // Lateness is taken off the next wait so that playback keeps its rhythm: due at 1.00 and shown
  // at 1.03, a 0.1 s frame ends at 1.10. The cap limits the catching up after a long gap.
  const double over = std::min(now - nextFrameTime_, static_cast<double>(interval()));
  if (over < 0) return;
  spriteIndex_ = (spriteIndex_ + 1) % static_cast<int>(gifTextures_.size());
  // Read after the index has moved, so this is the new frame's own delay.
  nextFrameTime_ = now + interval() / playbackSpeed_ - over;
  ShowFrame(static_cast<size_t>(spriteIndex_));
}

void WebImage::ShowFrame(size_t index) {
  auto* render = world().Service<engine::RenderSystem>();
  engine::ui::Image* image = TargetImage();
  if (!render || !image) return;
  engine::Renderer& renderer = render->renderer();
  Frame& frame = gifTextures_[index];
  engine::TextureId texture = frame.texture;
  if (sharedTexture) {
    if (frameTexture_ == engine::kWhiteTexture) {
      frameTexture_ = renderer.CreateTexture(frame.gif.image);
    } else {
      renderer.UpdateTexture(frameTexture_, frame.gif.image);
    }
    texture = frameTexture_;
  } else if (texture == engine::kWhiteTexture) {
    // Stored in the list as well, so later loops reuse the texture instead of uploading again.
    texture = frame.texture = renderer.CreateTexture(frame.gif.image);
  }
  const engine::Sprite sprite = FrameSprite(texture, frame.gif.image);
  image->SetSprite(sprite);
  // Mirrors are kept by object id, not pointer: one whose object or image component has gone is
  // dropped here.
  std::erase_if(mirrorImages_, [&](uint64_t id) {
    engine::GameObject* object = world().FindById(id);
    auto* mirror = object ? object->GetComponent<engine::ui::Image>() : nullptr;
    if (mirror) mirror->SetSprite(sprite);
    return mirror == nullptr;
  });
}

void WebImage::AddMirrorImage(engine::ui::Image& image) {
  mirrorImages_.push_back(image.gameObject().id());
}

void WebImage::Stop() {
  isPlaying_ = false;
  spriteIndex_ = 0;
}

// Forgetting the URL matters: SetUrl with the same GIF would otherwise only resume, with no frames
// left to play.
void WebImage::Clear(bool clearBytes) {
  isPlaying_ = false;
  nextFrameTime_ = 0;
  spriteIndex_ = 0;
  currentUrl_.clear();
  if (clearBytes) gifBytes_.clear();
  if (decoder_) GifDecodeWorker::Shared().Withdraw(*decoder_);
  decoder_.reset();
  DestroyTextures();
}

// kWhiteTexture means "none created" and must not be destroyed. Resetting frameTexture_ makes the
// next shared frame create a texture rather than update a dead one.
void WebImage::DestroyTextures() {
  auto* render = world().Service<engine::RenderSystem>();
  if (render) {
    for (const Frame& frame : gifTextures_)
      if (frame.texture != engine::kWhiteTexture) render->renderer().DestroyTexture(frame.texture);
    if (frameTexture_ != engine::kWhiteTexture) render->renderer().DestroyTexture(frameTexture_);
  }
  frameTexture_ = engine::kWhiteTexture;
  gifTextures_.clear();
}

void WebImage::OnDestroy() {
  // Ended first, so callbacks that are still pending find the component gone.
  lifetime_.End();
  Clear(true);
}

}  // namespace game
