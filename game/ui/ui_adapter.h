#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Fits a rectangle directly under a canvas to the screen's safe area (clear of notches and
// rounded corners), once, when it is made. It keeps the anchors it was laid out with.
class UIAdapter : public engine::Component {
 public:
  static void Register(engine::ComponentRegistry& registry);

  engine::Vec2 oldAnchorMin() const { return oldAnchorMin_; }
  engine::Vec2 oldAnchorMax() const { return oldAnchorMax_; }
  engine::Vec2 anchorMin() const { return anchorMin_; }
  engine::Vec2 anchorMax() const { return anchorMax_; }

 protected:
  void Awake() override;

 private:
  engine::Vec2 oldAnchorMin_, oldAnchorMax_;
  engine::Vec2 anchorMin_, anchorMax_;
  engine::ui::UiRect lastSafeArea_;
};

// Lets a child of a safe-area rectangle reach the screen's edge again (a background under a
// notch): it grows outwards by the inset its UIAdapter applied, on the sides where the adapter
// pulled in.
class IgnoreUIAdapter : public engine::Component {
 public:
  // Registers "IgnoreUIAdapter" for layout files: "adapter" (a reference; the nearest UIAdapter
  // above it when left out).
  static void Register(engine::ComponentRegistry& registry);

  UIAdapter* adapter = nullptr;

 protected:
  void Start() override;

 private:
  engine::Vec2 appliedMaxInset_;
  engine::Vec2 appliedMinInset_;
};

}  // namespace game
