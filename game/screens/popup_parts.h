#pragma once

#include <string_view>

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

class GGView;

// Small pieces every popup of the game uses.
class PopupParts {
 public:
  // The animator trigger that starts a popup's closing animation, and the clip event at its end.
  static constexpr std::string_view kCloseTrigger = "close";
  static constexpr std::string_view kCloseEvent = "Close";

  // Makes the end of the closing animation call the view's Close. Without an animator nothing is
  // hooked (PlayClose then closes at once).
  static void CloseOnAnimationEnd(engine::Animator* animator, GGView& view);
  // Starts the closing animation (or the leaving animation of `trigger`), or closes the view at
  // once when it has no animator.
  static void PlayClose(engine::Animator* animator, GGView& view,
                        std::string_view trigger = kCloseTrigger);

  static void SetActive(engine::GameObject* object, bool active);
  static void SetActive(engine::ui::Button* button, bool active);
};

}  // namespace game
