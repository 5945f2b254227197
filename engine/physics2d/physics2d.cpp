#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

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
  world_.RegisterService<Physics2D>(this);
  stepHook_ = world_.AddPhaseHook(FramePhase::Physics, [this] { Step(); });
  destroyListener_ = world_.AddDestroyListener([this](GameObject& o) { OnObjectDestroyed(o); });
  std::vector<Collider2D*> existing;
  world_.ForEachRoot([&](GameObject& root) { root.GetComponentsInChildren(existing, true); });
  for (Collider2D* collider : existing) Attach(*collider);
}

Physics2D::~Physics2D() {
  for (const Slot& slot : slots_)
    if (slot.collider) slot.collider->slot_ = Collider2D::kNoSlot;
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
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  collider.slot_ = slot;
  collider.serial_ = nextSerial_++;
  slots_[slot] = {&collider, collider.serial_, static_cast<uint32_t>(creationOrder_.size())};
  creationOrder_.push_back(slot);
}

void Physics2D::Detach(Collider2D& collider) {
  EndContactsNow(collider);
  creationOrder_[slots_[collider.slot_].orderIndex] = Collider2D::kNoSlot;
  creationOrderHasHoles_ = true;
  slots_[collider.slot_] = {};
  freeSlots_.push_back(collider.slot_);
  collider.slot_ = Collider2D::kNoSlot;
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
  CompactCreationOrder();
  CollectProxies();
  broadPhase_.FindPairs(bounds_, candidates_);
  contacts_.swap(staleContacts_);
  FindContacts();
  CompareWithPreviousStep();
  IndexContactsBySlot();
  DispatchEvents();
}

void Physics2D::CompactCreationOrder() {
  if (!creationOrderHasHoles_) return;
  std::erase(creationOrder_, Collider2D::kNoSlot);
  for (uint32_t i = 0; i < creationOrder_.size(); ++i) slots_[creationOrder_[i]].orderIndex = i;
  creationOrderHasHoles_ = false;
}

void Physics2D::CollectProxies() {
  proxies_.clear();
  bounds_.clear();
  for (const uint32_t slot : creationOrder_) {
    const Collider2D* c = slots_[slot].collider;
    if (!c || !c->IsActiveAndEnabled()) continue;
    const OrientedBox2D box = c->WorldBox();
    if (box.IsDegenerate()) continue;
    proxies_.push_back(
        {slot, c->activation_, c->serial_, c->gameObject().id(), c->isTrigger(), box});
    bounds_.push_back(box.Bounds());
  }
}

void Physics2D::FindContacts() {
  touching_.clear();
  for (const GridBroadPhase::Pair& pair : candidates_) {
    const Proxy& a = proxies_[pair.first];
    const Proxy& b = proxies_[pair.second];
    if (!a.isTrigger && !b.isTrigger) continue;
    if (a.objectId == b.objectId) continue;  // an object does not overlap itself
    if (!a.box.Overlaps(b.box)) continue;
    touching_.push_back({std::min(pair.first, pair.second), std::max(pair.first, pair.second)});
  }
  SortTouchingPairs();
  contacts_.clear();
  for (const GridBroadPhase::Pair& pair : touchingSorted_) {
    const Proxy& lo = proxies_[pair.first];
    const Proxy& hi = proxies_[pair.second];
    contacts_.push_back({lo.serial, hi.serial, lo.activation, hi.activation, lo.slot, hi.slot,
                         lo.objectId, hi.objectId, false});
  }
}

void Physics2D::SortTouchingPairs() {
  // Proxies are in creation order, so sorting by (older, younger) proxy index sorts the contacts
  // by key: a counting sort by the older one, then each (short) group by the younger one.
  proxyPairStart_.assign(proxies_.size() + 1, 0);
  for (const GridBroadPhase::Pair& p : touching_) ++proxyPairStart_[p.first + 1];
  for (size_t i = 0; i < proxies_.size(); ++i) proxyPairStart_[i + 1] += proxyPairStart_[i];
  touchingSorted_.resize(touching_.size());
  for (const GridBroadPhase::Pair& p : touching_) touchingSorted_[proxyPairStart_[p.first]++] = p;
  // proxyPairStart_[i] now ends group i, which is where group i + 1 starts.
  uint32_t groupStart = 0;
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const auto begin = touchingSorted_.begin() + groupStart;
    const auto end = touchingSorted_.begin() + proxyPairStart_[i];
    std::sort(begin, end, [](const GridBroadPhase::Pair& a, const GridBroadPhase::Pair& b) {
      return a.second < b.second;
    });
    groupStart = proxyPairStart_[i];
  }
}

void Physics2D::CompareWithPreviousStep() {
  // Both lists are sorted: one merge finds what ended, what began and what went on.
  exits_.clear();
  enters_.clear();
  size_t i = 0, j = 0;
  while (i < staleContacts_.size() || j < contacts_.size()) {
    if (j == contacts_.size() ||
        (i < staleContacts_.size() && KeyLess(staleContacts_[i], contacts_[j]))) {
      if (staleContacts_[i].announced) exits_.push_back(static_cast<uint32_t>(i));
      ++i;
    } else if (i == staleContacts_.size() || KeyLess(contacts_[j], staleContacts_[i])) {
      enters_.push_back(static_cast<uint32_t>(j));
      ++j;
    } else {
      contacts_[j].announced = staleContacts_[i].announced;
      staleContacts_[i].announced = false;
      if (!contacts_[j].announced) enters_.push_back(static_cast<uint32_t>(j));
      ++i;
      ++j;
    }
  }
}

void Physics2D::IndexContactsBySlot() {
  // Counting sort of contact indices by slot, each contact listed under both of its slots, so a
  // destroyed collider finds its contacts without a search.
  slotContactStart_.assign(slots_.size() + 1, 0);
  for (const Contact& c : contacts_) {
    ++slotContactStart_[c.slotLo + 1];
    ++slotContactStart_[c.slotHi + 1];
  }
  for (size_t s = 0; s < slots_.size(); ++s) slotContactStart_[s + 1] += slotContactStart_[s];
  contactsBySlot_.resize(contacts_.size() * 2);
  for (uint32_t k = 0; k < contacts_.size(); ++k) {
    contactsBySlot_[slotContactStart_[contacts_[k].slotLo]++] = k;
    contactsBySlot_[slotContactStart_[contacts_[k].slotHi]++] = k;
  }
  for (size_t s = slots_.size(); s > 0; --s) slotContactStart_[s] = slotContactStart_[s - 1];
  slotContactStart_[0] = 0;
}

void Physics2D::DispatchEvents() {
  // The contact lists keep their size while callbacks run (a nested Step does nothing), so the
  // indices stay valid; liveness is checked again before every single call.
  const FlagScope dispatching(dispatching_);
  for (const uint32_t i : exits_) SendExit(staleContacts_[i]);
  for (const uint32_t j : enters_) {
    Contact& c = contacts_[j];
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
  for (const uint32_t i : exits_)
    if (involves(staleContacts_[i])) SendExit(staleContacts_[i]);
  // Contacts found by the last step (the index may predate a reuse of the slot: check serials).
  if (slot + 1 < slotContactStart_.size())
    for (uint32_t k = slotContactStart_[slot]; k < slotContactStart_[slot + 1]; ++k)
      if (involves(contacts_[contactsBySlot_[k]])) SendExit(contacts_[contactsBySlot_[k]]);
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
  for (const uint32_t slot : creationOrder_) {
    Collider2D* c = slot == Collider2D::kNoSlot ? nullptr : slots_[slot].collider;
    if (!c || !c->IsActiveAndEnabled() || !LayerInMask(c->gameObject().layer(), layerMask))
      continue;
    if (c->WorldBox().Contains(point)) fn(*c);
  }
}

size_t Physics2D::OverlapPoint(Vec2 point, std::vector<Collider2D*>& results,
                               uint32_t layerMask) const {
  results.clear();
  ForEachColliderAt(point, layerMask, [&](Collider2D& c) { results.push_back(&c); });
  return results.size();
}

size_t Physics2D::RaycastPoint(Vec2 point, std::vector<RaycastHit2D>& hits,
                               uint32_t layerMask) const {
  hits.clear();
  ForEachColliderAt(point, layerMask, [&](Collider2D& c) { hits.push_back({&c, point}); });
  return hits.size();
}

}  // namespace engine
