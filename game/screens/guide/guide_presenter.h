#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/listeners.h"
#include "game/screens/guide/guide_request.h"

namespace engine {
class ComponentRegistry;
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

class Timer;

// Shows guide steps: the layout "Guide" laid over a screen, pointing at one control.
class GuidePresenter {
 public:
  static constexpr std::string_view kGuideAddress = "Guide";
  // The mask's hole starts this many times the target's size and closes onto it in this time.
  static constexpr float kHoleStartScale = 3;
  static constexpr float kHoleCloseSeconds = 0.5f;

  // Loads "Guide", places it under `parent` and sets it up for `target` as `request` asks;
  // `onShown` runs once it is on screen (never when the guide cannot be shown). The step lives
  // until it ends (by the target, the mask or its time).
  static void ShowGuide(engine::ui::RectTransform& parent, engine::ui::RectTransform& target,
                        GuideRequest request, std::function<void()> onShown = {});
};

// One guide step on the root of its "Guide" object: the dialog, the finger, the mask and what
// ends the step. Its layout binds "TMP_Dialog", "GameObj_Image_DialogBox",
// "RecTrans_Image_DialogBox", "TMP_DialogWithBox", "RecTrans_Image_Finger" and
// "GuideController_Image_GuideMask".
class GuideStep : public engine::Component {
 public:
  // Registers "GuideStep" for layout files (no properties).
  static void Register(engine::ComponentRegistry& registry);

  void Show(engine::ui::RectTransform& target, GuideRequest request);
  // Ends the step: stops its timer, calls `onFinish` and removes the guide. Once.
  void Finish();

  bool finished() const { return finished_; }

 protected:
  void OnDestroy() override;

 private:
  void ShowDialog(const engine::ui::RectTransform& target) const;
  void ShowFinger(const engine::ui::RectTransform& target);
  void ShowMask(engine::ui::RectTransform& target);
  void EndOnTarget(engine::ui::RectTransform& target);
  void Unhook();

  GuideRequest request_;
  std::unique_ptr<Timer> autoClose_;
  engine::Tween fingerLoop_;
  engine::ui::Button* endButton_ = nullptr;
  engine::ui::ListenerToken endButtonToken_ = 0;
  engine::ui::Button* maskButton_ = nullptr;
  engine::ui::ListenerToken maskButtonToken_ = 0;
  engine::ui::Toggle* endToggle_ = nullptr;
  engine::ui::ListenerToken endToggleToken_ = 0;
  uint64_t targetId_ = 0;
  bool finished_ = false;
};

}  // namespace game
