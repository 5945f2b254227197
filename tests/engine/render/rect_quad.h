#pragma once

#include "engine/render/draw_list.h"

namespace engine {

// An axis-aligned quad w x h pixels from its top-left corner (x, y), corners clockwise from it.
inline DrawQuad Rect(float x, float y, float w, float h, TextureId texture = kWhiteTexture,
                     PixelRect source = {0, 0, 1, 1}, Color tint = {}) {
  DrawQuad q;
  q.corners[0] = {x, y};
  q.corners[1] = {x + w, y};
  q.corners[2] = {x + w, y + h};
  q.corners[3] = {x, y + h};
  q.texture = texture;
  q.source = source;
  q.tint = tint;
  return q;
}

}  // namespace engine
