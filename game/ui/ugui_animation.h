#pragma once

#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

// A frame animation on an interface image: it shows the pictures of `SpriteFrames` one after
// another, `FPS` a second, forward or backward, once (then `onFinished`) or looping.
class UGUIAnimation : public engine::Component {
 public:
  // Registers "UGUIAnimation" for layout files: "frames" (a reference to the object whose
  // children hold the pictures), "FPS", "AutoPlay", "Loop", "Foward".
  static void Register(engine::ComponentRegistry& registry);

  float FPS = 5;
  std::vector<engine::Sprite> SpriteFrames;
  bool Foward = true;
  bool AutoPlay = false;
  bool Loop = false;
  std::function<void()> onFinished;

  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  int frameIndex() const { return frameIndex_; }
  bool IsPlaying() const { return isPlaying_; }

  void Play();
  // Backward from the end.
  void PlayReverse();
  void Pause() { isPlaying_ = false; }
  void Resume() { isPlaying_ = true; }
  // Back to the first frame, not playing.
  void Stop();
  // Back to the first frame and forward, with `finished` called at the end.
  void Rewind(std::function<void()> finished);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowFrame(int index) const;

  engine::ui::Image* image_ = nullptr;
  int frameIndex_ = 0;
  float timer_ = 0;
  bool isPlaying_ = false;
};

}  // namespace game
