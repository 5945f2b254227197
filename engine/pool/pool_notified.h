#pragma once

namespace engine {

// Implemented by components that want to hear when their object is handed out by a pool
// (to reset themselves) and when it goes back.
class PoolNotified {
 public:
  virtual ~PoolNotified() = default;
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

}  // namespace engine
