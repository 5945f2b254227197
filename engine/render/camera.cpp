/*
 * Converts points between world units and screen pixels for an orthographic view, and picks the
 * camera a scene is seen through. A projection is built from the object's position on each call,
 * so moving the object needs no refresh here.
 */
#include "engine/render/camera.h"

#include "engine/scene/world.h"

namespace engine {

// Half the height as `size` makes pixelsPerUnit 1: for 1280, 1280 / (2 * 640). World (0, 0) then
// lands on screen (0, 1280), the bottom-left corner.
OrthoProjection OrthoProjection::ScreenSpace(int width, int height) {
  return {{width * 0.5f, height * 0.5f}, height * 0.5f, width, height};
}

Vec3 OrthoProjection::WorldToScreen(Vec3 world) const {
  const float ppu = pixelsPerUnit();
  return {(world.x - center.x) * ppu + screenWidth * 0.5f,
          screenHeight * 0.5f - (world.y - center.y) * ppu, world.z};
}

Vec3 OrthoProjection::ScreenToWorld(Vec3 screen) const {
  const float ppu = pixelsPerUnit();
  return {(screen.x - screenWidth * 0.5f) / ppu + center.x,
          (screenHeight * 0.5f - screen.y) / ppu + center.y, screen.z};
}

void Camera::SetOrthographicSize(float size) {
  if (size > 0) orthographicSize_ = size;
}

void Camera::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
}

OrthoProjection Camera::Projection() const {
  return {gameObject().position().xy(), orthographicSize_, screenWidth_, screenHeight_};
}

namespace {

Camera* FindCamera(const GameObject& object, bool mainOnly) {
  // An inactive object hides its whole subtree from the depth-first search.
  if (!object.activeSelf()) return nullptr;
  for (const auto& c : object.components()) {
    auto* camera = dynamic_cast<Camera*>(c.get());
    if (camera && camera->enabled() && (!mainOnly || object.tag() == "MainCamera")) return camera;
  }
  for (const auto& child : object.children())
    if (Camera* found = FindCamera(*child, mainOnly)) return found;
  return nullptr;
}

}  // namespace

Camera* Camera::Main(const World& world) {
  // Two passes, so a tagged camera late in the tree still beats an untagged one before it.
  for (bool mainOnly : {true, false}) {
    Camera* found = nullptr;
    world.ForEachRoot([&](const GameObject& root) {
      if (!found) found = FindCamera(root, mainOnly);
    });
    if (found) return found;
  }
  return nullptr;
}

}  // namespace engine
