/*
 * Keeps one process-wide atomic flag; relaxed order suffices because it publishes no other data
 * with it.
 */
#include "engine/net/network_reachability.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> reachable{true};

}  // namespace

bool IsNetworkReachable() {
  return reachable.load(std::memory_order_relaxed);
}

void SetNetworkReachable(bool value) {
  reachable.store(value, std::memory_order_relaxed);
}

}  // namespace engine
