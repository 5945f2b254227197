#include "engine/physics2d/collider2d.h"

#include "engine/physics2d/physics2d.h"
#include "engine/scene/world.h"

namespace engine {

void Collider2D::Awake() {
  if (Physics2D* physics = world().Service<Physics2D>()) physics->Attach(*this);
}

void Collider2D::OnEnable() {
  ++activation_;
}

void Collider2D::OnDestroy() {
  if (slot_ == kNoSlot) return;
  if (Physics2D* physics = world().Service<Physics2D>()) physics->Detach(*this);
}

}  // namespace engine
