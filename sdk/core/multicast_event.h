#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/core/delegate.h"

namespace VOQ {

// A process-wide notification with any number of handlers. The handler list is immutable once
// published: Add and Remove build a new list and swap it in under a short lock, so they are safe
// against each other from any thread, and a raise works on the list it read once (handlers run
// outside the lock), so handlers added or removed by a running handler take effect from the next
// raise.
template <typename... Args>
class MulticastEvent {
 public:
  using Handler = Delegate<Args...>;

  // Adds `handler` unless an equal one is already subscribed.
  void Add(const Handler& handler) {
    std::lock_guard lock(mutex_);
    if (handlers_ && Contains(*handlers_, handler)) return;
    auto next = handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                          : std::make_shared<std::vector<Handler>>();
    next->push_back(handler);
    handlers_ = std::move(next);
  }

  // Removes `handler` when it is subscribed; anything else changes nothing.
  void Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    if (!handlers_ || !Contains(*handlers_, handler)) return;
    if (handlers_->size() == 1) {
      handlers_.reset();
      return;
    }
    auto rest = std::make_shared<std::vector<Handler>>(*handlers_);
    rest->erase(std::find(rest->begin(), rest->end(), handler));
    handlers_ = std::move(rest);
  }

  // Runs every handler in subscription order on the calling thread.
  void Raise(Args... args) const {
    const HandlerList handlers = Snapshot();
    if (!handlers) return;
    for (const Handler& handler : *handlers) handler(args...);
  }

  bool HasListeners() const { return Snapshot() != nullptr; }

 private:
  using HandlerList = std::shared_ptr<const std::vector<Handler>>;

  HandlerList Snapshot() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }

  static bool Contains(const std::vector<Handler>& list, const Handler& handler) {
    return std::find(list.begin(), list.end(), handler) != list.end();
  }

  mutable std::mutex mutex_;
  // Null while nobody listens.
  HandlerList handlers_;
};

}  // namespace VOQ
