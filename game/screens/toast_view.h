#pragma once

#include <string>
#include <string_view>

#include "engine/tween/sequence.h"
#include "game/ui/view.h"

namespace engine {
class ComponentRegistry;
class GameObject;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// A short message on the toast layer: it rises and fades in over 0.3 s, stays, then rises on
// and fades out over 0.3 s and closes. Every screen shows its messages through Show; toasts that
// overlap are separate views.
class VOQToastView : public GGView {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kRiseDistance = 30.0f;

  // Registers "VOQToastView" for layout files with its parts: "toast" (the object that moves),
  // "contentText" (its text) and "canvasGroup" (its alpha), each a reference.
  static bool Register(engine::ComponentRegistry& registry);

  // Opens a toast with `text` for `seconds` on the toast layer (logged and dropped when the
  // layer does not exist).
  static void Show(std::string text, float seconds);

  // Shows `text`: while a display runs only the text changes. Bit 0 of `flags` starts the rise
  // from below the mirrored resting height (callers pass 0).
  void Display(std::string_view text, int flags, float seconds);

  bool animating() const { return animating_; }
  const engine::ui::Text* contentText() const { return contentText_; }
  const engine::ui::CanvasGroup* canvasGroup() const { return canvasGroup_; }

 private:
  static constexpr float kUnmeasured = -100000.0f;

  void SetY(float y);

  engine::GameObject* toast_ = nullptr;
  engine::ui::Text* contentText_ = nullptr;
  engine::ui::CanvasGroup* canvasGroup_ = nullptr;
  float restY_ = kUnmeasured;
  bool animating_ = false;
  engine::Sequence sequence_;
};

}  // namespace game
