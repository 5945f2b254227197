#pragma once

#include <cstdint>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class ComponentRegistry;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class GuideMaterial;

// The hole of a guide mask, fitted onto a target control: its centre and size are written to
// the mask's material in the canvas's coordinates. A shrinking start begins `scale` times the
// target's size and closes onto it in `seconds` of real time, so it runs while the game is
// paused. Starting also points the mask's pass-through at the target. The hole follows the
// target while it moves or grows (a popup's opening animation), so it always lies on it.
class GuideBase : public engine::Component {
 public:
  // The hole over `target` at once.
  virtual void Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
                     GuideMaterial& material);
  // The hole from `scale` times the target's size onto it in `seconds`.
  void Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
             GuideMaterial& material, float scale, float seconds);

  // A canvas point (as world corners are given) as a point of the canvas's rectangle.
  static engine::Vec3 WorldToScreenPoints(const engine::Canvas* canvas, engine::Vec2 point);

  bool animating() const { return animating_; }

 protected:
  // Reads the target's corners into `corners_` and writes the centre; true when they moved.
  bool ReadTarget(const engine::ui::RectTransform& target);
  void FollowTarget();
  void Update() override;
  // Takes the target's size from `corners_`.
  virtual void FitSize() = 0;
  // Writes the hole's size for a progress of `t` (0: the start size, 1: the target's).
  virtual void WriteSize(float t) = 0;
  // Sets the start size to `scale` times the target's.
  virtual void ScaleStart(float scale) = 0;

  GuideMaterial* material_ = nullptr;
  const engine::Canvas* canvas_ = nullptr;
  uint64_t targetId_ = 0;
  engine::Vec3 center_;
  // The target's corners in canvas coordinates: bottom-left, top-left, top-right, bottom-right.
  engine::Vec3 corners_[4];
  float progress_ = 0;
  float seconds_ = 0;
  bool animating_ = false;
};

// A rectangular hole of the target's half size.
class RectGuide : public GuideBase {
 public:
  static void Register(engine::ComponentRegistry& registry);
  using GuideBase::Guide;
  void Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
             GuideMaterial& material) override;

 protected:
  void FitSize() override;
  void WriteSize(float t) override;
  void ScaleStart(float scale) override;

 private:
  engine::Vec2 halfSize_;
  engine::Vec2 startHalfSize_;
};

// A round hole whose radius is half the target's diagonal.
class CircleGuide : public GuideBase {
 public:
  static void Register(engine::ComponentRegistry& registry);
  using GuideBase::Guide;
  void Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
             GuideMaterial& material) override;

 protected:
  void FitSize() override;
  void WriteSize(float t) override;
  void ScaleStart(float scale) override;

 private:
  float radius_ = 0;
  float startRadius_ = 0;
};

}  // namespace game
