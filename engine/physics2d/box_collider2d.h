#pragma once

#include "engine/physics2d/collider2d.h"

namespace engine {

// A rectangle of `size` centred on `offset`, both in the object's local space: it follows the
// object's world position, rotation about z and scale (negative scale mirrors it). The default
// is a unit square on the object's origin.
class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
  }
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
  }

  OrientedBox2D WorldBox() const override;

 private:
  Vec2 size_{1, 1};
  Vec2 offset_;
};

}  // namespace engine
