#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class GameObject;
namespace ui {
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

// The look of a two-state switch: `on` shows while its toggle is on, `off` while it is off.
class CustomToggle : public engine::Component {
 public:
  // Registers "CustomToggle" for layout files: "on", "off" and "tg" (references; "tg" defaults
  // to the toggle on the same object).
  static void Register(engine::ComponentRegistry& registry);

  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
  engine::ui::Toggle* tg = nullptr;

  // Adds `action` (may be empty) to the toggle's value-changed listeners, then the look's own.
  void Init(std::function<void(bool)> action);
  // Shows the picture of `isOn`.
  void ShowState(bool isOn) const;
};

}  // namespace game
