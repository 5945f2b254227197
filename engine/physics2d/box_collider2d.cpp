/*
 * Builds the world box afresh from the object's current matrix on each call.
 */
#include "engine/physics2d/box_collider2d.h"

#include "engine/scene/game_object.h"

namespace engine {

OrientedBox2D BoxCollider2D::WorldBox() const {
  return OrientedBox2D::FromLocal(gameObject().WorldMatrix(), offset_, size_);
}

}  // namespace engine
