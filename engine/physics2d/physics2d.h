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

  // A collider taking part in this step.
  struct Proxy {
    uint32_t slot;
    uint32_t activation;
    uint64_t serial;
    uint64_t objectId;
    bool isTrigger;
    OrientedBox2D box;
  };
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
  struct Slot {
    Collider2D* collider = nullptr;
    uint64_t serial = 0;      // 0: free
    uint32_t orderIndex = 0;  // position in creationOrder_
  };

  static bool KeyLess(const Contact& a, const Contact& b);

  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void OnObjectDestroyed(GameObject& object);

  template <class Fn>
  void ForEachColliderAt(Vec2 point, uint32_t layerMask, Fn&& fn) const;

  void CompactCreationOrder();
  void CollectProxies();
  void FindContacts();
  void SortTouchingPairs();
  void CompareWithPreviousStep();
  void IndexContactsBySlot();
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
  // Slots in creation order (serials only grow, so attaching appends); a detached collider
  // leaves kNoSlot behind until the next step compacts the list.
  std::vector<uint32_t> creationOrder_;
  bool creationOrderHasHoles_ = false;

  // Step buffers, kept between frames so a steady frame does not allocate.
  GridBroadPhase broadPhase_;
  std::vector<Proxy> proxies_;  // in creation order
  std::vector<Aabb2D> bounds_;
  std::vector<GridBroadPhase::Pair> candidates_;
  std::vector<GridBroadPhase::Pair> touching_;  // (older, younger) proxy indices
  std::vector<GridBroadPhase::Pair> touchingSorted_;
  std::vector<uint32_t> proxyPairStart_;
  std::vector<Contact> contacts_;         // this step's overlaps, sorted by KeyLess
  std::vector<Contact> staleContacts_;    // the previous step's, while this one reports exits
  std::vector<uint32_t> exits_;           // indices into staleContacts_
  std::vector<uint32_t> enters_;          // indices into contacts_
  std::vector<uint32_t> contactsBySlot_;  // contact indices grouped by slot of either side
  std::vector<uint32_t> slotContactStart_;
  bool dispatching_ = false;
};

}  // namespace engine
