/*
 * Gives the game one access point to two object pools, one for tiles and one for effects.
 * Initialize finds the pools and registers the manager as a world service, through which Of
 * reaches it until OnDestroy. Effects go back by themselves when their PoolReturnTimer runs out.
 */
#include "game/play/pool_manager.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {
namespace {

engine::GameObject* TakeFrom(engine::ObjectPool* pool, std::string_view poolName,
                             std::string_view name, engine::Vec3 position) {
  if (!pool) {
    engine::LogError("PoolManager: no pool \"" + std::string(poolName) + "\" for \"" +
                     std::string(name) + "\"");
    return nullptr;
  }
  return pool->Get(name, position);
}

}  // namespace

void PoolManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<PoolManager>("PoolManager", nullptr);
}

PoolManager* PoolManager::Of(const engine::World& world) {
  return world.Service<PoolManager>();
}

void PoolManager::Initialize() {
  // A pool that is not found is only logged here; later requests to it log again and return
  // nullptr, so callers must check the result.
  piecesPool = engine::ObjectPool::Find(world(), kPiecesPoolName);
  fxPool = engine::ObjectPool::Find(world(), kFxPoolName);
  if (!piecesPool) engine::LogError("PoolManager: pool \"PiecesPool\" not found");
  if (!fxPool) engine::LogError("PoolManager: pool \"FxPool\" not found");
  world().RegisterService<PoolManager>(this);
  engine::LogInfo("PoolManager Initialize Done");
}

void PoolManager::OnDestroy() {
  world().UnregisterService<PoolManager>(this);
}

// Release here hands an object out of the pool, while ObjectPool::Release, used by the timer
// below, takes one back.
engine::GameObject* PoolManager::Release(std::string_view name, engine::Vec3 position) const {
  return TakeFrom(piecesPool, kPiecesPoolName, name, position);
}

engine::GameObject* PoolManager::ReleaseFx(std::string_view name, engine::Vec3 position) const {
  return TakeFrom(fxPool, kFxPoolName, name, position);
}

void PoolManager::DespawnAll() const {
  // Only tiles are returned; running effects are left to their timers.
  if (piecesPool) piecesPool->ReturnAll();
}

void PoolReturnTimer::Register(engine::ComponentRegistry& registry) {
  registry.Register<PoolReturnTimer>(
      "PoolReturnTimer", [](PoolReturnTimer& timer, engine::ComponentProperties& props) {
        props.Read("seconds", timer.seconds);
        // Written as a negated comparison so that NaN is rejected as well as negative numbers.
        if (!(timer.seconds >= 0)) props.Fail("seconds", "must not be negative");
      });
}

void PoolReturnTimer::Update() {
  remaining_ -= static_cast<float>(world().time().deltaTime);
  if (remaining_ > 0) return;
  const engine::World& w = world();
  if (PoolManager* pools = PoolManager::Of(w); pools && pools->fxPool)
    pools->fxPool->Release(gameObject());
}

}  // namespace game
