#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/prefab.h"
#include "engine/core/lifetime.h"
#include "engine/math/vec.h"
#include "engine/pool/pool_notified.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine {

// A named pool of reusable objects: the component's object is the pool's root, its name the
// pool's name. The pool holds items, each a kind of object made from a prefab asset or by a
// function, kept inactive under the root between uses. Get hands one out (a stored one, or a
// new one), Release takes it back, ReturnAll takes back all that are out. Components of a
// pooled object that implement PoolNotified hear OnSpawned after it is handed out and placed,
// and OnDespawned before it is deactivated on return.
class ObjectPool : public Component {
 public:
  // Makes a new object of an item; it may put it anywhere, the pool moves it under its root.
  using Maker = std::function<GameObject*(GameObject& poolRoot)>;

  // Registers "ObjectPool" for object tree files: properties {"items": [{"name": "Piece_1",
  // "prefab": "Piece_1", "preload": 10}]}.
  static void Register(ComponentRegistry& registry);
  // The pool whose object has this name, among every loaded object (active or not).
  static ObjectPool* Find(const World& world, std::string_view poolName);

  ~ObjectPool() override;

  const std::string& poolName() const { return gameObject().name(); }

  // An item made from the prefab at `prefabAddress`, loaded through the world's AssetLoader and
  // held until the pool goes. Its `preload` objects are made once the prefab has loaded.
  // False when the item name is taken or there is no AssetLoader.
  bool AddItem(std::string itemName, std::string prefabAddress, int preload = 0);
  // An item made by `make`; its `preload` objects are made at once.
  bool AddItem(std::string itemName, Maker make, int preload = 0);
  // True once every item can make objects (every prefab has loaded).
  bool IsReady() const;

  // An object of `itemName`: activated, placed at the world `position` and `eulerAngles`
  // under `parent` (nullptr: no parent), then notified. Null with an error logged for an
  // unknown item or one whose prefab is not loaded (or failed to load).
  GameObject* Get(std::string_view itemName, Vec3 position, Vec3 eulerAngles = {},
                  GameObject* parent = nullptr);
  // Takes back an object handed out by this pool. Releasing one that is already back does
  // nothing; one this pool never handed out logs an error and is left alone.
  void Release(GameObject& object);
  // Takes back every object handed out and not yet returned.
  void ReturnAll();

  size_t TakenCount() const { return taken_.size(); }
  // Objects of an item waiting in the pool (those destroyed by others are not counted).
  size_t StoredCount(std::string_view itemName) const;

 protected:
  void OnDestroy() override;

 private:
  struct Item {
    std::string name;
    Maker make;
    const PrefabAsset* prefab = nullptr;  // a reference held on the world's AssetLoader
    bool waitingForPrefab = false;
    int preload = 0;
    std::vector<uint64_t> stored;  // object ids, inactive under the root
  };
  struct Taken {
    uint64_t objectId;
    size_t item;
  };

  Item* FindItem(std::string_view itemName);
  const Item* FindItem(std::string_view itemName) const;
  GameObject* Make(Item& item);
  void Preload(Item& item);
  GameObject* TakeStored(Item& item);
  void PutBack(GameObject& object, size_t item);
  void Notify(GameObject& object, bool spawned);

  std::vector<Item> items_;
  std::vector<Taken> taken_;
  std::vector<Taken> returning_;
  std::vector<PoolNotified*> notified_;
  bool notifying_ = false;
  // Expires with the pool, so a prefab load completing afterwards gives its reference back.
  Lifetime lifetime_;
};

}  // namespace engine
