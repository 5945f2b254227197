#include "engine/physics2d/oriented_box2d.h"

#include <cmath>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
Vec2 Perpendicular(Vec2 v) {
  return {-v.y, v.x};
}
bool IsFinite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Half the width of the box measured along `axis` (in units of |axis|).
float ProjectedRadius(const OrientedBox2D& box, Vec2 axis) {
  return std::fabs(Dot(box.halfX, axis)) + std::fabs(Dot(box.halfY, axis));
}

// True when `axis` separates the boxes, or leaves them overlapping by no more than the
// tolerance.
bool Separates(const OrientedBox2D& a, const OrientedBox2D& b, Vec2 axis) {
  const float length = std::sqrt(Dot(axis, axis));
  const float distance = std::fabs(Dot(b.center - a.center, axis));
  const float reach = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
  return distance >= reach - OrientedBox2D::kTouchTolerance * length;
}

}  // namespace

OrientedBox2D OrientedBox2D::FromLocal(const Affine2D& world, Vec2 offset, Vec2 size) {
  const Vec3 center = world.Apply({offset.x, offset.y, 0});
  return {{center.x, center.y},
          Vec2{world.a, world.b} * (size.x * 0.5f),
          Vec2{world.c, world.d} * (size.y * 0.5f)};
}

bool OrientedBox2D::IsDegenerate() const {
  if (!IsFinite(center) || !IsFinite(halfX) || !IsFinite(halfY)) return true;
  const float area = std::fabs(Cross(halfX, halfY));
  return !(area > 1e-12f) || !std::isfinite(area);
}

Aabb2D OrientedBox2D::Bounds() const {
  const Vec2 reach{std::fabs(halfX.x) + std::fabs(halfY.x),
                   std::fabs(halfX.y) + std::fabs(halfY.y)};
  return {center - reach, center + reach};
}

bool OrientedBox2D::Contains(Vec2 point) const {
  if (IsDegenerate()) return false;
  // Solve point = center + s * halfX + t * halfY; inside when |s| <= 1 and |t| <= 1.
  const Vec2 d = point - center;
  const float det = Cross(halfX, halfY);
  const float s = Cross(d, halfY) / det;
  const float t = Cross(halfX, d) / det;
  return std::fabs(s) <= 1.0f && std::fabs(t) <= 1.0f;
}

bool OrientedBox2D::Overlaps(const OrientedBox2D& other) const {
  if (IsDegenerate() || other.IsDegenerate()) return false;
  // Separating axis test: the edge normals of both boxes.
  return !Separates(*this, other, Perpendicular(halfX)) &&
         !Separates(*this, other, Perpendicular(halfY)) &&
         !Separates(*this, other, Perpendicular(other.halfX)) &&
         !Separates(*this, other, Perpendicular(other.halfY));
}

}  // namespace engine
