#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Overlaps one collider has before its list grows: a steady frame's contacts come and go in
// lists made when the colliders were.
constexpr size_t kContactsPerSlot = 16;

// Sets a flag for the length of a scope and restores it after, also when a callback throws.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = previous_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace

Physics2D::Physics2D(World& world) : world_(world) {
  found_.reserve(kContactsPerSlot);
  owned_.reserve(kContactsPerSlot);
  world_.RegisterService<Physics2D>(this);
  stepHook_ = world_.AddPhaseHook(FramePhase::Physics, [this] { Step(); });
  destroyListener_ = world_.AddDestroyListener([this](GameObject& o) { OnObjectDestroyed(o); });
  std::vector<Collider2D*> existing;
  world_.ForEachRoot([&](GameObject& root) { root.GetComponentsInChildren(existing, true); });
  for (Collider2D* collider : existing) Attach(*collider);
}

Physics2D::~Physics2D() {
  for (const Slot& slot : slots_)
    if (slot.collider) {
      slot.collider->slot_ = Collider2D::kNoSlot;
      slot.collider->physics_ = nullptr;
    }
  world_.RemoveDestroyListener(destroyListener_);
  world_.RemovePhaseHook(stepHook_);
  world_.UnregisterService<Physics2D>(this);
}

// ---- Colliders ---------------------------------------------------------------------------------

void Physics2D::Attach(Collider2D& collider) {
  if (collider.slot_ != Collider2D::kNoSlot) return;
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    slots_.back().contacts.reserve(kContactsPerSlot);
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  collider.physics_ = this;
  collider.slot_ = slot;
  collider.serial_ = nextSerial_++;
  slots_[slot].collider = &collider;
  slots_[slot].serial = collider.serial_;
  MarkSlotChanged(slot);
}

void Physics2D::Detach(Collider2D& collider) {
  EndContactsNow(collider);
  // The slot stays taken until the next step has taken its collider out of the broad phase and
  // dropped its (by now unannounced) contacts.
  Slot& slot = slots_[collider.slot_];
  slot.collider = nullptr;
  slot.serial = 0;
  MarkSlotChanged(collider.slot_);
  collider.slot_ = Collider2D::kNoSlot;
  collider.physics_ = nullptr;
}

void Physics2D::MarkChanged(const Collider2D& collider) {
  if (collider.slot_ != Collider2D::kNoSlot) MarkSlotChanged(collider.slot_);
}

void Physics2D::MarkSlotChanged(uint32_t slot) {
  if (slots_[slot].changed) return;
  slots_[slot].changed = true;
  changed_.push_back(slot);
}

void Physics2D::OnObjectDestroyed(GameObject& object) {
  // Runs before any component of the object hears OnDestroy, so all of them still get the exits.
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* collider = dynamic_cast<Collider2D*>(components[i].get()))
      if (collider->slot_ != Collider2D::kNoSlot) EndContactsNow(*collider);
}

bool Physics2D::Alive(uint32_t slot, uint64_t serial) const {
  return slot < slots_.size() && slots_[slot].serial == serial;
}

bool Physics2D::StillTouchable(uint32_t slot, uint64_t serial, uint32_t activation) const {
  if (!Alive(slot, serial)) return false;
  const Collider2D& c = *slots_[slot].collider;
  return c.IsActiveAndEnabled() && c.activation_ == activation;
}

// ---- Step --------------------------------------------------------------------------------------

bool Physics2D::KeyLess(const Contact& a, const Contact& b) {
  return std::tie(a.serialLo, a.activationLo, a.serialHi, a.activationHi) <
         std::tie(b.serialLo, b.activationLo, b.serialHi, b.activationHi);
}

void Physics2D::Step() {
  if (dispatching_) return;
  // Only the changed colliders are looked at: each one's overlaps now are compared with those
  // it had. Every other overlap is as it was.
  removed_.clear();
  enters_.clear();
  for (const uint32_t slot : changed_) broadPhase_.Remove(slot);
  PutBackChangedColliders();
  for (const uint32_t slot : changed_) UpdateContactsOf(slot);
  for (const uint32_t slot : changed_) {
    slots_[slot].changed = false;
    if (!slots_[slot].collider) freeSlots_.push_back(slot);  // detached: free from now on
  }
  changed_.clear();
  std::sort(removed_.begin(), removed_.end(), KeyLess);
  std::sort(enters_.begin(), enters_.end(),
            [this](uint32_t a, uint32_t b) { return KeyLess(contacts_[a], contacts_[b]); });
  DispatchEvents();
}

void Physics2D::PutBackChangedColliders() {
  for (const uint32_t s : changed_) {
    Slot& slot = slots_[s];
    if (!slot.collider || !slot.collider->IsActiveAndEnabled()) continue;
    const Collider2D& c = *slot.collider;
    const OrientedBox2D box = c.WorldBox();
    if (box.IsDegenerate()) continue;
    slot.box = box;
    slot.isTrigger = c.isTrigger();
    slot.activation = c.activation_;
    slot.objectId = c.gameObject().id();
    broadPhase_.Insert(s, box.Bounds());
  }
}

void Physics2D::UpdateContactsOf(uint32_t s) {
  // A pair of two changed colliders is looked at from the lower slot's side only.
  auto ownedBy = [this, s](uint32_t other) { return !(slots_[other].changed && other < s); };
  found_.clear();
  if (broadPhase_.Contains(s)) {
    const Slot& a = slots_[s];
    const Aabb2D bounds = a.box.Bounds();
    broadPhase_.ForEachNear(bounds, [&](uint32_t t) {
      const Slot& b = slots_[t];
      if (t == s || !ownedBy(t)) return;
      if (!a.isTrigger && !b.isTrigger) return;
      if (a.objectId == b.objectId) return;  // an object does not overlap itself
      if (!bounds.Overlaps(b.box.Bounds()) || !a.box.Overlaps(b.box)) return;
      const bool aIsOlder = a.serial < b.serial;
      const Slot& lo = aIsOlder ? a : b;
      const Slot& hi = aIsOlder ? b : a;
      found_.push_back({lo.serial, hi.serial, lo.activation, hi.activation, aIsOlder ? s : t,
                        aIsOlder ? t : s, lo.objectId, hi.objectId, false});
    });
  }
  owned_.clear();
  for (const uint32_t id : slots_[s].contacts) {
    const Contact& c = contacts_[id];
    if (ownedBy(c.slotLo == s ? c.slotHi : c.slotLo)) owned_.push_back(id);
  }
  // Both lists sorted: one merge finds what ended, what began and what went on.
  std::sort(found_.begin(), found_.end(), KeyLess);
  std::sort(owned_.begin(), owned_.end(),
            [this](uint32_t a, uint32_t b) { return KeyLess(contacts_[a], contacts_[b]); });
  size_t i = 0, j = 0;
  while (i < owned_.size() || j < found_.size()) {
    if (j == found_.size() || (i < owned_.size() && KeyLess(contacts_[owned_[i]], found_[j]))) {
      if (contacts_[owned_[i]].announced) removed_.push_back(contacts_[owned_[i]]);
      RemoveContact(owned_[i]);
      ++i;
    } else if (i == owned_.size() || KeyLess(found_[j], contacts_[owned_[i]])) {
      enters_.push_back(AddContact(found_[j]));
      ++j;
    } else {
      if (!contacts_[owned_[i]].announced) enters_.push_back(owned_[i]);
      ++i;
      ++j;
    }
  }
}

uint32_t Physics2D::AddContact(const Contact& contact) {
  uint32_t id;
  if (freeContacts_.empty()) {
    id = static_cast<uint32_t>(contacts_.size());
    contacts_.push_back(contact);
    // Every contact may end, or begin, in one step: the lists of those grow with the contacts,
    // not in the later frames that fill them.
    const size_t room = contacts_.capacity();
    if (freeContacts_.capacity() < room) freeContacts_.reserve(room);
    if (removed_.capacity() < room) removed_.reserve(room);
    if (enters_.capacity() < room) enters_.reserve(room);
  } else {
    id = freeContacts_.back();
    freeContacts_.pop_back();
    contacts_[id] = contact;
  }
  slots_[contact.slotLo].contacts.push_back(id);
  slots_[contact.slotHi].contacts.push_back(id);
  return id;
}

void Physics2D::RemoveContact(uint32_t id) {
  for (const uint32_t s : {contacts_[id].slotLo, contacts_[id].slotHi}) {
    std::vector<uint32_t>& list = slots_[s].contacts;
    const auto at = std::find(list.begin(), list.end(), id);
    *at = list.back();
    list.pop_back();
  }
  freeContacts_.push_back(id);
}

void Physics2D::DispatchEvents() {
  // The contact lists keep their size while callbacks run (a nested Step does nothing, and a
  // detached collider's contacts stay until the next step), so the indices stay valid; liveness
  // is checked again before every single call.
  const FlagScope dispatching(dispatching_);
  for (Contact& c : removed_) SendExit(c);
  for (const uint32_t id : enters_) {
    Contact& c = contacts_[id];
    if (!StillTouchable(c.slotLo, c.serialLo, c.activationLo) ||
        !StillTouchable(c.slotHi, c.serialHi, c.activationHi))
      continue;  // switched off or removed by an earlier callback: never announced
    SendEnter(c);
  }
}

void Physics2D::EndContactsNow(const Collider2D& collider) {
  const uint64_t serial = collider.serial_;
  const uint32_t slot = collider.slot_;
  auto involves = [serial](const Contact& c) {
    return c.serialLo == serial || c.serialHi == serial;
  };
  // A nested Step must not rebuild the lists walked here.
  const FlagScope dispatching(dispatching_);
  // Exits of the running step not yet sent (outside a step every one of them has been).
  for (Contact& c : removed_)
    if (involves(c)) SendExit(c);
  // Its current contacts, in key order: the announced one with the lowest key each time, as a
  // callback may end others meanwhile. By index: a callback attaching a collider may move the
  // slots.
  for (;;) {
    Contact* next = nullptr;
    for (size_t k = 0; k < slots_[slot].contacts.size(); ++k) {
      Contact& c = contacts_[slots_[slot].contacts[k]];
      if (c.announced && involves(c) && (!next || KeyLess(c, *next))) next = &c;
    }
    if (!next) return;
    SendExit(*next);
  }
}

void Physics2D::SendExit(Contact& contact) {
  if (!contact.announced) return;
  contact.announced = false;
  Notify(contact, true, false);
  Notify(contact, false, false);
}

void Physics2D::SendEnter(Contact& contact) {
  // Marked first: a callback that removes either collider then sends the matching exit, and
  // the rest of the enter is dropped.
  contact.announced = true;
  Notify(contact, true, true);
  Notify(contact, false, true);
}

void Physics2D::Notify(const Contact& contact, bool toLo, bool enter) {
  const uint64_t receiverId = toLo ? contact.objectIdLo : contact.objectIdHi;
  const uint32_t otherSlot = toLo ? contact.slotHi : contact.slotLo;
  const uint64_t otherSerial = toLo ? contact.serialHi : contact.serialLo;
  // By index, checking before every call that the receiving object and the other collider still
  // exist: callbacks may add or remove components and destroy objects. The receiving object's
  // own collider may be gone (removed by a callback): its other components still hear the exit.
  for (size_t i = 0;; ++i) {
    GameObject* receiver = world_.FindById(receiverId);
    if (!receiver || !Alive(otherSlot, otherSerial)) return;
    if (enter && !contact.announced) return;
    const auto& components = receiver->components();
    if (i >= components.size()) return;
    Collider2D& other = *slots_[otherSlot].collider;
    if (enter)
      components[i]->OnTriggerEnter2D(other);
    else
      components[i]->OnTriggerExit2D(other);
  }
}

// ---- Queries -----------------------------------------------------------------------------------

template <class Fn>
void Physics2D::ForEachColliderAt(Vec2 point, uint32_t layerMask, Fn&& fn) const {
  auto wanted = [layerMask](const Collider2D* c) {
    return c && c->IsActiveAndEnabled() && LayerInMask(c->gameObject().layer(), layerMask);
  };
  // Colliders unchanged since the last step are where the broad phase has them. The search area
  // is padded a little so a point on a cell's edge finds the boxes of both cells.
  const float pad = (std::fabs(point.x) + std::fabs(point.y) + 1) * 1e-5f;
  broadPhase_.ForEachNear({point - Vec2{pad, pad}, point + Vec2{pad, pad}}, [&](uint32_t s) {
    const Slot& slot = slots_[s];
    if (!slot.changed && wanted(slot.collider) && slot.box.Contains(point)) fn(*slot.collider);
  });
  // Changed ones are read where they are now.
  for (const uint32_t s : changed_) {
    Collider2D* c = slots_[s].collider;
    if (wanted(c) && c->WorldBox().Contains(point)) fn(*c);
  }
}

size_t Physics2D::OverlapPoint(Vec2 point, std::vector<Collider2D*>& results,
                               uint32_t layerMask) const {
  results.clear();
  ForEachColliderAt(point, layerMask, [&](Collider2D& c) { results.push_back(&c); });
  std::sort(results.begin(), results.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
  return results.size();
}

size_t Physics2D::RaycastPoint(Vec2 point, std::vector<RaycastHit2D>& hits,
                               uint32_t layerMask) const {
  hits.clear();
  ForEachColliderAt(point, layerMask, [&](Collider2D& c) { hits.push_back({&c, point}); });
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.collider->serial_ < b.collider->serial_;
  });
  return hits.size();
}

}  // namespace engine
