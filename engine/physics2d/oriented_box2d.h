#pragma once

#include "engine/math/vec.h"

namespace engine {

// An axis-aligned rectangle in world space, used by the broad phase.
struct Aabb2D {
  Vec2 min, max;

  // True when the interiors intersect; rectangles that only touch do not.
  bool Overlaps(const Aabb2D& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// A box in world space: a centre and two half-axis vectors. A collider's local rectangle mapped
// through its object's world matrix, so position, rotation and scale (also non-uniform scale
// under a rotated parent, which shears the box) are all taken into account.
struct OrientedBox2D {
  Vec2 center;
  Vec2 halfX;  // centre to the middle of the right edge
  Vec2 halfY;  // centre to the middle of the top edge

  // Boxes must overlap by more than this along every separating axis to count as overlapping,
  // so neighbouring tiles laid edge to edge, give or take rounding, do not cover each other.
  static constexpr float kTouchTolerance = 1e-4f;

  // The rectangle of `size` centred on `offset` in the local space of `world`.
  static OrientedBox2D FromLocal(const Affine2D& world, Vec2 offset, Vec2 size);

  // A box of zero area (zero scale or size) or with non-finite values: it contains nothing and
  // overlaps nothing.
  bool IsDegenerate() const;
  Aabb2D Bounds() const;
  // True when `point` lies inside or on the edge.
  bool Contains(Vec2 point) const;
  // True when the two boxes share an area deeper than kTouchTolerance.
  bool Overlaps(const OrientedBox2D& other) const;
};

}  // namespace engine
