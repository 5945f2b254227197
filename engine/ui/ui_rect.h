#pragma once

#include "engine/math/vec.h"

namespace engine::ui {

// An axis-aligned rectangle in canvas pixels (origin bottom-left, y up).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges are inside on the min side and outside on the max side, so touching rects never
  // both take a point.
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(UiRect, UiRect) = default;
};

}  // namespace engine::ui
