#include "game/screens/popup_parts.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/view.h"

namespace game {

void PopupParts::CloseOnAnimationEnd(engine::Animator* animator, GGView& view) {
  if (!animator) return;
  // The animator is a child of the view's object, so it never outlives the view.
  animator->AddEventListener(std::string(kCloseEvent), [&view] { view.Close(); });
}

void PopupParts::PlayClose(engine::Animator* animator, GGView& view, std::string_view trigger) {
  if (animator)
    animator->SetTrigger(trigger);
  else
    view.Close();
}

void PopupParts::SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void PopupParts::SetActive(engine::ui::Button* button, bool active) {
  if (button) button->gameObject().SetActive(active);
}

}  // namespace game
