#pragma once

#include <cstdint>

#include "engine/physics2d/oriented_box2d.h"
#include "engine/scene/component.h"

namespace engine {

class Physics2D;

// A 2D collider: a shape on its object that the world's Physics2D system finds in point queries
// and pairs up for trigger events. It takes part while it is enabled and its object is active
// in the hierarchy; its layer is its object's layer (GameObject::layer).
//
// Overlaps between two colliders of which at least one is a trigger are reported to every
// component of both objects through OnTriggerEnter2D / OnTriggerExit2D (see Physics2D).
class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);

  // The collider's shape in world space, from its object's current transform.
  virtual OrientedBox2D WorldBox() const = 0;

 protected:
  Collider2D() { SetNotifyTransform(true); }

  // A shape whose world box may have changed (a new size, say) calls this, so the physics
  // system looks at it again at its next step.
  void ShapeChanged();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformChanged() override { ShapeChanged(); }

 private:
  friend class Physics2D;
  static constexpr uint32_t kNoSlot = UINT32_MAX;

  bool isTrigger_ = false;
  Physics2D* physics_ = nullptr;  // the physics system it is attached to
  uint32_t slot_ = kNoSlot;       // place in that system
  uint64_t serial_ = 0;           // creation order in the physics system, from 1
  uint32_t activation_ = 0;       // counts OnEnable, so a re-enabled collider makes new contacts
};

}  // namespace engine
