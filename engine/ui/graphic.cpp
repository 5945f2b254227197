/*
 * Shared base work of visible elements: Awake makes sure a RectTransform exists, which
 * rectTransform() relies on, and two helpers give drawing code its final colour and its corners in
 * screen pixels.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"

namespace engine::ui {

void Graphic::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  return *gameObject().GetComponent<RectTransform>();
}

Color Graphic::FinalColor(float groupAlpha) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
          color_.a * tint_.a * groupAlpha};
}

DrawQuad Graphic::QuadFor(const Affine2D& toCanvas, UiRect local, float screenHeight) {
  auto screen = [&](float x, float y) {
    const Vec3 p = toCanvas.Apply({x, y, 0});
    // Canvas y runs up and screen y down: with height 600, canvas y 100 becomes 500.
    return Vec2{p.x, screenHeight - p.y};
  };
  DrawQuad q;
  q.corners[0] = screen(local.x, local.yMax());       // top-left
  q.corners[1] = screen(local.xMax(), local.yMax());  // top-right
  q.corners[2] = screen(local.xMax(), local.y);       // bottom-right
  q.corners[3] = screen(local.x, local.y);            // bottom-left
  return q;
}

}  // namespace engine::ui
