/*
 * Ties a collider's life cycle to the physics system: Awake attaches it, later changes mark it for
 * another look, and OnDestroy detaches it.
 */
#include "engine/physics2d/collider2d.h"

#include "engine/physics2d/physics2d.h"
#include "engine/scene/world.h"

namespace engine {

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  // Changes made while unattached need no mark.
  if (physics_) physics_->MarkChanged(*this);
}

void Collider2D::Awake() {
  if (Physics2D* physics = world().Service<Physics2D>()) physics->Attach(*this);
}

void Collider2D::OnEnable() {
  // Counted before the mark.
  ++activation_;
  ShapeChanged();
}

void Collider2D::OnDisable() {
  ShapeChanged();
}

void Collider2D::OnDestroy() {
  if (physics_) physics_->Detach(*this);
}

}  // namespace engine
