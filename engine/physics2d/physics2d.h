#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/grid_broad_phase.h"
#include "engine/scene/world.h"

namespace engine {

// Every layer (GameObject::layer 0..31) in a query's layer mask.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// True when `layer` is one of 0..31 and its bit is set in `mask`; other layers match no mask.
constexpr bool LayerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// One collider under a point query, with the point it was hit at.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
};

// The world's 2D physics: trigger events and queries over its colliders. One per world; it
// registers itself as the world's service, runs its step in the Physics phase of every frame
// (after tweens have moved things) and must be destroyed before its world. Colliders made before
// it are taken over when it is constructed.
//
// Trigger events. Each step reads every collider's current shape and finds the overlapping
// pairs of which at least one collider is a trigger (boxes that only touch do not overlap, and
// two colliders of one object never pair). A pair that starts to overlap is reported by
// OnTriggerEnter2D, one that stops by OnTriggerExit2D, to every component of both objects
// (disabled components included), each component getting the other object's collider; at most
// once per pair and kind in a step. A step reports its exits first, then its enters, each in
// order of the colliders' creation (the pair's older collider, then the younger); within a pair
// the older collider's object hears first.
//   - Disabling a collider or deactivating its object ends its overlaps (exits at the next step);
//     enabling or activating it starts them again (enters at the next step), also when both
//     happen within one frame.
//   - Destroying a collider or its object sends its exits at once, while both sides still exist,
//     and before the destroyed object's components are told OnDestroy.
//   - A callback may move, enable, disable, add or remove colliders and destroy objects. An enter
//     whose collider was disabled or destroyed by an earlier callback of the same step is
//     dropped; every enter that was sent is followed by exactly one exit, to each side that
//     still exists.
//
// Queries read the colliders' current transforms, so a collider moved this frame is found where
// it is now. They see enabled colliders on active objects, triggers included.
class Physics2D {
 public:
  explicit Physics2D(World& world);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Every collider containing `point` (edges included) whose layer is in `layerMask`, in order of
  // creation, oldest first. Replaces the contents of `results`; returns their count.
  size_t OverlapPoint(Vec2 point, std::vector<Collider2D*>& results,
                      uint32_t layerMask = kAllLayers) const;
  // A ray of no length at `point`: the colliders of OverlapPoint, as hits at that point.
  size_t RaycastPoint(Vec2 point, std::vector<RaycastHit2D>& hits,
                      uint32_t layerMask = kAllLayers) const;

  // Finds the overlaps of this frame and sends their events; the Physics phase calls it. A call
  // from inside one of its own callbacks does nothing.
  void Step();

 private:
  friend class Collider2D;

  // Two colliders overlapping, lo the older one. The activation counts tell a contact made
  // before a collider was switched off and on from the one made after. The objects' ids tell
  // whether an object still exists while callbacks run.
  struct Contact {
    uint64_t serialLo, serialHi;
    uint32_t activationLo, activationHi;
    uint32_t slotLo, slotHi;
    uint64_t objectIdLo, objectIdHi;
    bool announced;  // its enter was sent and its exit was not yet
  };
  // A collider attached to this system, and what the last step saw of it.
  struct Slot {
    Collider2D* collider = nullptr;  // null once detached, until the next step frees the slot
    uint64_t serial = 0;             // 0: free or detached
    bool changed = false;            // listed in changed_: to be looked at by the next step
    bool isTrigger = false;
    uint32_t activation = 0;
    uint64_t objectId = 0;
    OrientedBox2D box{};             // its shape while it is in the broad phase
    std::vector<uint32_t> contacts;  // indices into contacts_ of its overlaps, in no order
  };

  static bool KeyLess(const Contact& a, const Contact& b);

  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void MarkChanged(const Collider2D& collider);
  void MarkSlotChanged(uint32_t slot);
  void OnObjectDestroyed(GameObject& object);

  // Calls fn(collider) for every enabled collider on an active object containing `point` whose
  // layer is in the mask, in no particular order.
  template <class Fn>
  void ForEachColliderAt(Vec2 point, uint32_t layerMask, Fn&& fn) const;

  void PutBackChangedColliders();
  // Compares the changed collider's overlaps now with those it had: what ended goes to removed_
  // (when announced), what began or was never announced to enters_.
  void UpdateContactsOf(uint32_t slot);
  uint32_t AddContact(const Contact& contact);
  void RemoveContact(uint32_t id);
  void DispatchEvents();
  // Sends the exits of every announced contact of `collider` now.
  void EndContactsNow(const Collider2D& collider);
  void SendExit(Contact& contact);
  void SendEnter(Contact& contact);
  void Notify(const Contact& contact, bool toLo, bool enter);
  bool Alive(uint32_t slot, uint64_t serial) const;
  bool StillTouchable(uint32_t slot, uint64_t serial, uint32_t activation) const;

  World& world_;
  World::HookId stepHook_;
  World::HookId destroyListener_;
  uint64_t nextSerial_ = 1;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  // Slots whose collider was attached, detached, moved, reshaped or switched on or off since
  // the last step. A step looks at these only: the others' boxes and overlaps still hold.
  std::vector<uint32_t> changed_;

  // The colliders in the broad phase (by slot) and their overlaps, kept between steps.
  GridBroadPhase broadPhase_;
  std::vector<Contact> contacts_;  // by index; free ones are listed in freeContacts_
  std::vector<uint32_t> freeContacts_;

  // Step buffers, kept between frames so a steady frame does not allocate.
  std::vector<Contact> found_;    // the overlaps of one changed collider now
  std::vector<uint32_t> owned_;   // its contacts of the last step (indices into contacts_)
  std::vector<Contact> removed_;  // announced overlaps that ended: the exits, in key order
  std::vector<uint32_t> enters_;  // indices into contacts_, in key order
  bool dispatching_ = false;
};

}  // namespace engine
