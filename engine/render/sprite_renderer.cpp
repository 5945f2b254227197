/*
 * Builds a sprite's screen quad by sizing it around its pivot in local units, then taking each
 * corner through the object's world matrix and the camera view. Texture, region and tint are
 * copied as they stand.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/game_object.h"

namespace engine {

void SpriteRenderer::SetSortingLayerName(std::string name) {
  sortingLayer_ = std::move(name);
  unknownLayerReported_ = false;
}

// A 200x100 region at 100 pixels per unit with a centred pivot spans x -1 to 1 and y -0.5 to 0.5.
DrawQuad SpriteRenderer::BuildQuad(const OrthoProjection& view) const {
  const Vec2 size = sprite_.worldSize();
  const float left = -sprite_.pivot.x * size.x, right = left + size.x;
  const float bottom = -sprite_.pivot.y * size.y, top = bottom + size.y;
  const Affine2D world = gameObject().WorldMatrix();
  const Vec3 local[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  DrawQuad quad;
  for (int i = 0; i < 4; ++i) quad.corners[i] = view.WorldToScreen(world.Apply(local[i])).xy();
  quad.texture = sprite_.texture;
  quad.source = sprite_.region;
  quad.tint = color_;
  return quad;
}

}  // namespace engine
