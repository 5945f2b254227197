#pragma once

#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

// Keeps the button on its object from reacting twice: after a click it takes no clicks for
// `delayTime` seconds of game time.
class AvoidBtnDoubleClick : public engine::Component {
 public:
  // Registers "AvoidBtnDoubleClick" for layout files: "delayTime" (seconds, 0.5 unless set).
  static void Register(engine::ComponentRegistry& registry);

  float delayTime = 0.5f;

  bool isLocked() const { return isLocked_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ui::Button* button_ = nullptr;
  bool isLocked_ = false;
  float remaining_ = 0;
};

}  // namespace game
