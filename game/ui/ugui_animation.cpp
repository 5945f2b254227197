/*
 * Steps an index through the frames while playing and shows the sprite at that index as the
 * image's override. The public calls set the index, direction and playing flag, and Update works
 * from them. Without an image the stepping and the finish still happen, but nothing is shown.
 */
#include "game/ui/ugui_animation.h"

#include <string>
#include <utility>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/ui/sprite_holders.h"

namespace game {

void UGUIAnimation::Register(engine::ComponentRegistry& registry) {
  registry.Register<UGUIAnimation>(
      "UGUIAnimation", [](UGUIAnimation& animation, engine::ComponentProperties& p) {
        p.Read("FPS", animation.FPS);
        if (animation.FPS <= 0) p.Fail("FPS", "must be above 0");
        p.Read("AutoPlay", animation.AutoPlay);
        p.Read("Loop", animation.Loop);
        p.Read("Foward", animation.Foward);
        p.ReadReference("frames", [&animation](engine::GameObject& holder) -> std::string {
          animation.SpriteFrames = SpritesOfChildren(holder);
          return {};
        });
      });
}

void UGUIAnimation::Awake() {
  image_ = gameObject().GetComponent<engine::ui::Image>();
}

void UGUIAnimation::Start() {
  if (AutoPlay) Play();
}

void UGUIAnimation::Play() {
  Foward = true;
  isPlaying_ = true;
}

void UGUIAnimation::PlayReverse() {
  Foward = false;
  // One past the last frame, so the first backward step lands on it: with 4 frames, 4 becomes 3.
  frameIndex_ = FrameCount();
  isPlaying_ = true;
}

void UGUIAnimation::Stop() {
  frameIndex_ = 0;
  ShowFrame(0);
  isPlaying_ = false;
}

void UGUIAnimation::Rewind(std::function<void()> finished) {
  onFinished = std::move(finished);
  frameIndex_ = 0;
  ShowFrame(0);
  Play();
}

void UGUIAnimation::Update() {
  if (!isPlaying_ || FrameCount() == 0) return;
  timer_ += static_cast<float>(world().time().deltaTime);
  // At 5 FPS a step needs more than 0.2 s. The timer then restarts from zero, so a long frame
  // moves on by one picture and its surplus is dropped.
  if (timer_ <= 1 / FPS) return;
  frameIndex_ += Foward ? 1 : -1;
  timer_ = 0;
  if (frameIndex_ >= 0 && frameIndex_ < FrameCount()) {
    ShowFrame(frameIndex_);
    return;
  }
  if (Loop) {
    frameIndex_ = Foward ? 0 : FrameCount() - 1;
    ShowFrame(frameIndex_);
    return;
  }
  // Cleared before the callback, so one that resumes playing is not overruled.
  isPlaying_ = false;
  if (onFinished) onFinished();
}

void UGUIAnimation::ShowFrame(int index) const {
  if (image_ && index >= 0 && index < FrameCount())
    image_->SetOverrideSprite(SpriteFrames[static_cast<size_t>(index)]);
}

}  // namespace game
