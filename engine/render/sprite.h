#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

// A texture made by a renderer. Id 0 is the renderer's built-in 1x1 white texture, used for
// untextured (solid colour) quads.
using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

// A rectangle in pixels; for textures and images the origin is the top-left corner, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(PixelRect, PixelRect) = default;
};

// A region of a texture placed in the world: `pivot` is the point of the region that sits at
// the object's position, from (0, 0) bottom-left to (1, 1) top-right; `pixelsPerUnit` sets how
// many texture pixels make one world unit.
struct Sprite {
  TextureId texture = kWhiteTexture;
  PixelRect region{0, 0, 1, 1};
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  // Size in world units.
  Vec2 worldSize() const { return {region.w / pixelsPerUnit, region.h / pixelsPerUnit}; }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
