#pragma once

#include <string_view>

#include "engine/math/vec.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The board's reusable objects: the tiles of every level ("PiecesPool", one
// item per tile type named after it) and the pick and clear effect ("FxPool",
// item "CollectChessFx"). Registered as its world's PoolManager service once
// initialized.
class PoolManager : public engine::Component {
 public:
  static constexpr std::string_view kPiecesPoolName = "PiecesPool";
  static constexpr std::string_view kFxPoolName = "FxPool";

  // Registers "PoolManager" for object tree files (no properties).
  static void Register(engine::ComponentRegistry& registry);
  // The initialized pool manager of a world, or nullptr.
  static PoolManager* Of(const engine::World& world);

  engine::ObjectPool* piecesPool = nullptr;
  engine::ObjectPool* fxPool = nullptr;

  void Initialize();
  // An object of the item `name`, placed at `position` with no rotation and no
  // parent; nullptr (with an error logged) when the pool or the item is
  // missing.
  engine::GameObject* Release(std::string_view name, engine::Vec3 position) const;
  engine::GameObject* ReleaseFx(std::string_view name, engine::Vec3 position) const;
  // Takes back every tile handed out.
  void DespawnAll() const;

 protected:
  void OnDestroy() override;
};

// Sends a pooled object back to its pool a fixed time after it was handed out:
// the effects play once and return by themselves.
class PoolReturnTimer : public engine::Component, public engine::PoolNotified {
 public:
  // Registers "PoolReturnTimer": {"seconds": 0.5}.
  static void Register(engine::ComponentRegistry& registry);

  float seconds = 0.5f;

  void OnSpawned() override { remaining_ = seconds; }

 protected:
  void Update() override;

 private:
  float remaining_ = 0;
};

}  // namespace game
