/*
 * Turns a target control's corners into a hole's centre and size and writes both to the mask's
 * material. The base class reads the corners, remembers the target and runs the closing animation;
 * the rectangle and circle classes supply only the size calculation and the material properties it
 * goes to. FitSize works from the corners ReadTarget stored last, so ReadTarget has to run first.
 * After the start, Update repeats this every frame to follow the target.
 */
#include "game/screens/guide/guide_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/guide/guide_material.h"
#include "game/ui/event_permeate.h"

namespace game {

engine::Vec3 GuideBase::WorldToScreenPoints(const engine::Canvas*, engine::Vec2 point) {
  // Every canvas of the game covers the screen, so canvas pixels are the canvas's own points.
  return {point.x, point.y, 0};
}

void GuideBase::Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
                      GuideMaterial& material) {
  // Set before ReadTarget, which writes the centre only when there is a material.
  material_ = &material;
  canvas_ = canvas;
  // Kept as an id rather than a pointer, so FollowTarget looks the target up afresh each frame.
  targetId_ = target.gameObject().id();
  ReadTarget(target);
  if (auto* permeate = gameObject().GetComponent<EventPermeate>())
    permeate->target = &target.gameObject();
}

bool GuideBase::ReadTarget(const engine::ui::RectTransform& target) {
  engine::Vec2 corners[4];
  target.GetWorldCorners(corners);
  bool moved = false;
  for (int i = 0; i < 4; ++i) {
    const engine::Vec3 point = WorldToScreenPoints(canvas_, corners[i]);
    moved = moved || point.x != corners_[i].x || point.y != corners_[i].y;
    corners_[i] = point;
  }
  const float left = corners_[0].x, bottom = corners_[0].y;
  const float right = corners_[3].x, top = corners_[1].y;
  // With left 100 and right 300 the centre's x is 100 + 200 * 0.5 = 200.
  center_ = {left + (right - left) * 0.5f, bottom + (top - bottom) * 0.5f, 0};
  if (material_) material_->SetVector("_Center", center_);
  return moved;
}

void GuideBase::FollowTarget() {
  const engine::GameObject* object = targetId_ != 0 ? world().FindById(targetId_) : nullptr;
  const auto* target = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
  // A target that is gone or has not moved leaves the hole as last written.
  if (!target || !ReadTarget(*target)) return;
  FitSize();
  // While the hole is closing, Update writes the size right after this, using the newly fitted end
  // size.
  if (!animating_) WriteSize(1);
}

void GuideBase::Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
                      GuideMaterial& material, float scale, float seconds) {
  // Dispatches to the derived override, which fits the size and resets the start size to it;
  // ScaleStart must therefore come after.
  Guide(canvas, target, material);
  ScaleStart(scale);
  seconds_ = seconds;
  progress_ = 0;
  // Zero seconds skips the animation, which also keeps Update from dividing by zero.
  animating_ = seconds > 0;
  WriteSize(animating_ ? 0 : 1);
}

void GuideBase::Update() {
  FollowTarget();
  if (!animating_) return;
  progress_ += static_cast<float>(world().time().unscaledDeltaTime) / seconds_;
  if (progress_ >= 1) {
    progress_ = 0;
    animating_ = false;
    // The hole ends exactly on the target.
    WriteSize(1);
    return;
  }
  WriteSize(std::clamp(progress_, 0.0f, 1.0f));
}

void RectGuide::Register(engine::ComponentRegistry& registry) {
  registry.Register<RectGuide>("RectGuide", nullptr);
}

void RectGuide::Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
                      GuideMaterial& material) {
  GuideBase::Guide(canvas, target, material);
  FitSize();
  startHalfSize_ = halfSize_;
  WriteSize(1);
}

void RectGuide::FitSize() {
  halfSize_ = {(corners_[3].x - corners_[0].x) * 0.5f, (corners_[1].y - corners_[0].y) * 0.5f};
}

void RectGuide::ScaleStart(float scale) {
  startHalfSize_ = halfSize_ * scale;
}

void RectGuide::WriteSize(float t) {
  if (!material_) return;
  // A half width of 50 started at scale 3 runs from 150 to 50, so t = 0.5 gives 100.
  const engine::Vec2 size = startHalfSize_ + (halfSize_ - startHalfSize_) * t;
  material_->SetFloat("_SliderX", size.x);
  material_->SetFloat("_SliderY", size.y);
}

void CircleGuide::Register(engine::ComponentRegistry& registry) {
  registry.Register<CircleGuide>("CircleGuide", nullptr);
}

void CircleGuide::Guide(const engine::Canvas* canvas, engine::ui::RectTransform& target,
                        GuideMaterial& material) {
  GuideBase::Guide(canvas, target, material);
  FitSize();
  startRadius_ = radius_;
  WriteSize(1);
}

void CircleGuide::FitSize() {
  const float hx = (corners_[3].x - corners_[0].x) * 0.5f;
  const float hy = (corners_[1].y - corners_[0].y) * 0.5f;
  // The circle passes through the target's corners: half sides of 30 and 40 give a radius of 50.
  radius_ = std::sqrt(hx * hx + hy * hy);
}

void CircleGuide::ScaleStart(float scale) {
  startRadius_ = radius_ * scale;
}

void CircleGuide::WriteSize(float t) {
  if (material_) material_->SetFloat("_Slider", startRadius_ + (radius_ - startRadius_) * t);
}

}  // namespace game
