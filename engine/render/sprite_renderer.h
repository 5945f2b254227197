#pragma once

#include <string>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/fade_target.h"

namespace engine {

// Draws a sprite with its object's world transform (position, z rotation, scale), tinted by
// `color`, on a named sorting layer at a sorting order. Fades drive the colour's alpha.
class SpriteRenderer : public Component, public FadeTarget {
 public:
  const Sprite& sprite() const { return sprite_; }
  void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  const std::string& sortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  float alpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }

  // The screen quad of the sprite seen through `view`.
  DrawQuad BuildQuad(const OrthoProjection& view) const;

 private:
  friend class RenderSystem;

  Sprite sprite_;
  Color color_;
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
  bool unknownLayerReported_ = false;  // so a bad layer name is logged once, not every frame
};

}  // namespace engine
