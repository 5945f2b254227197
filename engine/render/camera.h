#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class World;

// The portrait screen the game is laid out for.
inline constexpr int kScreenWidth = 720;
inline constexpr int kScreenHeight = 1280;

// An orthographic view of the x/y plane onto a screen. Screen points are in pixels with the
// origin at the top-left corner and y pointing down (as window and pointer events give them);
// world y points up. `size` is half the visible height in world units. z passes through both
// ways unchanged.
struct OrthoProjection {
  Vec2 center;
  float size = 5.0f;
  int screenWidth = kScreenWidth;
  int screenHeight = kScreenHeight;

  // The UI canvas camera: one world unit per pixel, origin at the bottom-left of the screen.
  static OrthoProjection ScreenSpace(int width = kScreenWidth, int height = kScreenHeight);

  float pixelsPerUnit() const { return screenHeight / (2.0f * size); }
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;
};

// An orthographic camera on a scene object, looking at the x/y plane from its position (its
// rotation is ignored). The scene's main camera is the one tagged "MainCamera".
class Camera : public Component {
 public:
  float orthographicSize() const { return orthographicSize_; }
  // Sizes of 0 or less are refused (the view would be empty).
  void SetOrthographicSize(float size);
  void SetScreenSize(int width, int height);
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  OrthoProjection Projection() const;
  Vec3 WorldToScreenPoint(Vec3 world) const { return Projection().WorldToScreen(world); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return Projection().ScreenToWorld(screen); }

  // The first active camera tagged "MainCamera", else the first active camera, else nullptr.
  static Camera* Main(const World& world);

 private:
  float orthographicSize_ = 5.0f;
  int screenWidth_ = kScreenWidth;
  int screenHeight_ = kScreenHeight;
  Color background_{0.12f, 0.16f, 0.22f, 1};
};

}  // namespace engine
