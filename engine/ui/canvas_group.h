#pragma once

#include "engine/scene/component.h"
#include "engine/tween/fade_target.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Settings for a whole subtree: `alpha` multiplies the alpha of every graphic below (nested
// groups multiply), `interactable` false makes every selectable below non-interactable, and
// `blocksRaycasts` false lets the pointer pass through every graphic below.
class CanvasGroup : public Component, public FadeTarget {
 public:
  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

// Whether every enabled canvas group on this object and above lets its selectables interact.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine::ui
