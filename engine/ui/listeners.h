#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine::ui {

// Identifies one added listener, for removing it later. 0 is never handed out.
using ListenerToken = uint64_t;

// A list of callbacks invoked in the order they were added. A listener added while the list is
// being invoked runs from the next invocation on; one removed meanwhile does not run again, not
// even later in the same invocation. A listener may destroy the list's owner (a button whose
// click closes its view): the invocation then stops. Invoking does not allocate.
template <class... Args>
class Listeners {
 public:
  Listeners() = default;
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

  ListenerToken Add(std::function<void(Args...)> fn) {
    const ListenerToken token = nextToken_++;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(fn), false}));
    return token;
  }
  // False when the token is unknown or already removed.
  bool Remove(ListenerToken token) {
    for (auto& e : entries_) {
      if (e->token == token && !e->removed) {
        e->removed = true;
        ++removedCount_;
        Compact();
        return true;
      }
    }
    return false;
  }
  void RemoveAll() {
    for (auto& e : entries_) e->removed = true;
    removedCount_ = entries_.size();
    Compact();
  }
  size_t count() const { return entries_.size() - removedCount_; }

  // False when a listener destroyed the list; the caller must then not touch its owner.
  bool Invoke(Args... args) {
    const Lifetime::Watch alive = lifetime_.watch();
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      // Held by shared pointer, so the running callback outlives its own removal or the list.
      const std::shared_ptr<Entry> e = entries_[i];
      if (!e->removed) e->fn(args...);
      if (!alive) return false;
    }
    --depth_;
    Compact();
    return true;
  }

 private:
  struct Entry {
    ListenerToken token;
    std::function<void(Args...)> fn;
    bool removed;
  };

  void Compact() {
    if (depth_ > 0 || removedCount_ == 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
    removedCount_ = 0;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  Lifetime lifetime_;
  ListenerToken nextToken_ = 1;
  size_t removedCount_ = 0;
  int depth_ = 0;
};

}  // namespace engine::ui
