/*
 * Hands out reusable scene objects by item name and takes them back, making a new one only when
 * none is stored. An item gets its objects from a maker function or from a prefab that arrives
 * through a load callback, so Get fails on a prefab item until that callback has run. Object ids
 * move between an item's stored list and taken_, and each id is looked up in the world before use,
 * since others may destroy the object meanwhile. Items are only ever appended, which keeps an
 * index into items_ valid where a pointer would not be.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"

namespace engine {
namespace {

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Depth first, the object before its children. An object with the right name but no pool on it
// does not end the search; its children are still looked at.
ObjectPool* FindIn(GameObject& object, std::string_view poolName) {
  if (object.name() == poolName)
    if (auto* pool = object.GetComponent<ObjectPool>()) return pool;
  for (const auto& child : object.children())
    if (ObjectPool* pool = FindIn(*child, poolName)) return pool;
  return nullptr;
}

void ReadItems(ObjectPool& pool, ComponentProperties& props) {
  const nlohmann::json& items = props.ReadRaw("items");
  if (items.is_null()) return;
  if (!items.is_array()) return props.Fail("items", "must be an array");
  for (const auto& item : items) {
    // Anything that is not an object gets end() for both, and the test below compares with end()
    // before it dereferences.
    const auto name = item.is_object() ? item.find("name") : item.end();
    const auto prefab = item.is_object() ? item.find("prefab") : item.end();
    if (!item.is_object() || name == item.end() || !name->is_string() || prefab == item.end() ||
        !prefab->is_string())
      return props.Fail("items", "entries need \"name\" and \"prefab\" strings");
    int preload = 0;
    if (const auto p = item.find("preload"); p != item.end()) {
      // Read as 64 bits before the range test, so 5000000000 is refused here instead of being
      // narrowed to some int that might pass.
      if (!p->is_number_integer() || p->get<int64_t>() < 0 || p->get<int64_t>() > 100000)
        return props.Fail("items", "\"preload\" must be a whole number from 0 to 100000");
      preload = p->get<int>();
    }
    // Checked before AddItem, so an entry with a misspelt key adds nothing. Entries ahead of it in
    // the array have been added already.
    for (const auto& [key, value] : item.items())
      if (key != "name" && key != "prefab" && key != "preload")
        return props.Fail("items", "entries take no key " + Quote(key));
    if (!pool.AddItem(name->get<std::string>(), prefab->get<std::string>(), preload))
      return props.Fail("items", "item " + Quote(name->get<std::string>()) + " cannot be added");
  }
}

}  // namespace

void ObjectPool::Register(ComponentRegistry& registry) {
  registry.Register<ObjectPool>("ObjectPool", ReadItems);
}

ObjectPool* ObjectPool::Find(const World& world, std::string_view poolName) {
  ObjectPool* found = nullptr;
  world.ForEachRoot([&](GameObject& root) {
    // The walk over the roots goes on after a match, so the test keeps the first pool found.
    if (!found) found = FindIn(root, poolName);
  });
  return found;
}

ObjectPool::~ObjectPool() = default;

ObjectPool::Item* ObjectPool::FindItem(std::string_view itemName) {
  for (Item& item : items_)
    if (item.name == itemName) return &item;
  return nullptr;
}

const ObjectPool::Item* ObjectPool::FindItem(std::string_view itemName) const {
  for (const Item& item : items_)
    if (item.name == itemName) return &item;
  return nullptr;
}

bool ObjectPool::AddItem(std::string itemName, std::string prefabAddress, int preload) {
  AssetLoader* loader = world().Service<AssetLoader>();
  if (!loader || FindItem(itemName)) return false;
  const size_t index = items_.size();
  // Appended before the load starts, so the callback finds its item at `index` however early it
  // runs.
  items_.push_back({std::move(itemName), nullptr, nullptr, true, preload, {}});
  const Lifetime::Watch alive = lifetime_.watch();
  loader->LoadPrefab(std::move(prefabAddress),
                     [this, alive, loader, index](const AssetLoadResult<PrefabAsset>& result) {
                       // Tested before any member is touched, as `this` may be gone. The loaded
                       // prefab then has no item to hold it, so its reference is given back here.
                       if (!alive) {
                         if (result.ok()) loader->Release(result.asset);
                         return;
                       }
                       Item& item = items_[index];
                       // Cleared on failure too: Get uses it to tell a prefab still loading from
                       // one that failed.
                       item.waitingForPrefab = false;
                       item.prefab = result.asset;
                       if (result.ok()) Preload(item);
                     });
  return true;
}

bool ObjectPool::AddItem(std::string itemName, Maker make, int preload) {
  if (!make || FindItem(itemName)) return false;
  items_.push_back({std::move(itemName), std::move(make), nullptr, false, preload, {}});
  Preload(items_.back());
  return true;
}

// True for a pool with no items. One failed prefab keeps it false, as its item stays without a
// source.
bool ObjectPool::IsReady() const {
  return std::all_of(items_.begin(), items_.end(),
                     [](const Item& item) { return item.make || item.prefab; });
}

GameObject* ObjectPool::Make(Item& item) {
  GameObject* object = nullptr;
  if (item.make) {
    object = item.make(gameObject());
  } else if (item.prefab) {
    if (AssetLoader* loader = world().Service<AssetLoader>())
      object = loader->Instantiate(*item.prefab, &gameObject());
  }
  if (object && object->parent() != &gameObject()) object->SetParent(&gameObject(), false);
  return object;
}

// Stops at the first object that cannot be made, keeping those before it. Preloaded objects are
// stored without hearing OnDespawned.
void ObjectPool::Preload(Item& item) {
  item.stored.reserve(static_cast<size_t>(item.preload));
  for (int i = 0; i < item.preload; ++i) {
    GameObject* object = Make(item);
    if (!object) return;
    object->SetActive(false);
    item.stored.push_back(object->id());
  }
}

// Last in, first out. With stored ids 4, 7, 9 and object 9 destroyed, 9 is dropped, 7 is returned
// and 4 stays.
GameObject* ObjectPool::TakeStored(Item& item) {
  while (!item.stored.empty()) {
    GameObject* object = world().FindById(item.stored.back());
    item.stored.pop_back();
    // A stored object destroyed by someone else is simply forgotten.
    if (object && !object->IsDestroying()) return object;
  }
  return nullptr;
}

GameObject* ObjectPool::Get(std::string_view itemName, Vec3 position, Vec3 eulerAngles,
                            GameObject* parent) {
  Item* item = FindItem(itemName);
  if (!item) {
    LogError("pool " + Quote(poolName()) + " has no item " + Quote(itemName));
    return nullptr;
  }
  if (!item->make && !item->prefab) {
    LogError("pool " + Quote(poolName()) + ": the prefab of " + Quote(itemName) +
             (item->waitingForPrefab ? " is not loaded yet" : " failed to load"));
    return nullptr;
  }
  // By index: a maker may add items, which moves them.
  const size_t index = static_cast<size_t>(item - items_.data());
  GameObject* object = TakeStored(*item);
  if (!object) object = Make(*item);
  if (!object) {
    LogError("pool " + Quote(poolName()) + " cannot make " + Quote(itemName));
    return nullptr;
  }
  object->SetParent(parent, false);
  object->SetActive(true);
  // Placed after the parent is set, because both values are world ones and have to hold under the
  // new parent.
  object->SetPosition(position);
  object->SetEulerAngles(eulerAngles);
  // Recorded before the listeners run, so an OnSpawned that releases the object finds it in
  // taken_.
  taken_.push_back({object->id(), index});
  Notify(*object, true);
  return object;
}

void ObjectPool::Release(GameObject& object) {
  const auto it = std::find_if(taken_.begin(), taken_.end(),
                               [&](const Taken& t) { return t.objectId == object.id(); });
  if (it == taken_.end()) {
    for (const Item& item : items_)
      if (std::find(item.stored.begin(), item.stored.end(), object.id()) != item.stored.end())
        return;  // already back
    LogError("pool " + Quote(poolName()) + ": " + Quote(object.name()) +
             " was not taken from this pool");
    return;
  }
  const size_t item = it->item;
  // Erased before PutBack runs callbacks, so a nested Release or ReturnAll cannot store the object
  // twice. The item index is copied first because erasing invalidates `it`.
  taken_.erase(it);
  PutBack(object, item);
}

void ObjectPool::ReturnAll() {
  // Objects handed out by a despawn callback stay out: only those out now come back.
  returning_.swap(taken_);
  // Objects destroyed while out are skipped, and their entries go with the clear below.
  for (const Taken& taken : returning_)
    if (GameObject* object = world().FindById(taken.objectId); object && !object->IsDestroying())
      PutBack(*object, taken.item);
  returning_.clear();
}

// Listeners hear first, while the object is still active and under its user's parent. The id is
// stored last, so a Get made by a listener cannot hand out this same object. The item is passed by
// index because a listener may add items and move them.
void ObjectPool::PutBack(GameObject& object, size_t item) {
  Notify(object, false);
  object.SetActive(false);
  object.SetParent(&gameObject(), false);
  items_[item].stored.push_back(object.id());
}

void ObjectPool::Notify(GameObject& object, bool spawned) {
  // A listener may hand out or take back another object; that nested call gets its own list.
  std::vector<PoolNotified*> nested;
  std::vector<PoolNotified*>& listeners = notifying_ ? nested : notified_;
  // Only the outermost call resets the flag. If a nested one did, the next nested call would
  // refill notified_ while the outer loop is still walking it.
  const bool outer = !notifying_;
  notifying_ = true;
  listeners.clear();
  object.GetComponentsInChildren(listeners, true);
  for (PoolNotified* listener : listeners) {
    if (spawned)
      listener->OnSpawned();
    else
      listener->OnDespawned();
  }
  if (outer) notifying_ = false;
}

size_t ObjectPool::StoredCount(std::string_view itemName) const {
  const Item* item = FindItem(itemName);
  if (!item) return 0;
  return static_cast<size_t>(
      std::count_if(item->stored.begin(), item->stored.end(), [this](uint64_t id) {
        // Ids of destroyed objects stay listed until TakeStored reaches them, so the list's size
        // may be too high: three ids with one object destroyed count as 2.
        const GameObject* o = world().FindById(id);
        return o && !o->IsDestroying();
      }));
}

void ObjectPool::OnDestroy() {
  // Ended first, so a load still under way releases its own prefab in the callback. The loop
  // covers those that have arrived.
  lifetime_.End();
  AssetLoader* loader = world().Service<AssetLoader>();
  for (Item& item : items_) {
    if (item.prefab && loader) loader->Release(item.prefab);
    item.prefab = nullptr;
  }
}

}  // namespace engine
