#pragma once

#include <functional>
#include <string>

#include "engine/math/vec.h"

namespace game {

// The shape of the hole a guide's mask leaves around its target.
enum class GuideShape : int { Rect = 0, Circle = 1 };
// What on the target ends a guide step.
enum class GuideClickKind : int { None = 0, ButtonClick = 1, ScrollRectDrag = 2, ToggleClick = 3 };
// The finger's looping movement.
enum class FingerMotion : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// One guide step: what the guide shows over its target and what ends it.
struct GuideRequest {
  bool showMask = false;
  GuideShape shape = GuideShape::Rect;
  // A tap on the mask (outside the hole) also ends the step.
  bool maskClickFinishes = false;
  GuideClickKind clickKind = GuideClickKind::None;
  // Dialog text; empty hides both dialogs.
  std::string text;
  // The boxed dialog rather than the plain text.
  bool withBox = false;
  // The box's size; zero keeps the layout's.
  engine::Vec2 boxSize;
  // The dialog's local position; zero puts it on the target.
  engine::Vec3 dialogPosition;
  engine::Vec3 boxOffset;
  bool showFinger = false;
  FingerMotion fingerMotion = FingerMotion::None;
  float fingerDistance = 0;
  // Added to the finger's position once it is put on the target.
  engine::Vec3 fingerOffset;
  std::function<void()> onFinish;
  // Above 0: the step ends by itself after that many seconds.
  float autoCloseSeconds = 0;
};

}  // namespace game
