#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// A multicast callback list: listeners are added with a token and removed by
// it. Adding or removing while a raise is walking the list is safe: a listener
// removed during the raise is not called afterwards, one added during it is
// called from the next raise on.
template <class... Args>
class Notification {
 public:
  using Token = uint64_t;

  Token Add(std::function<void(Args...)> listener) {
    listeners_.push_back({nextToken_, std::move(listener)});
    return nextToken_++;
  }
  void Remove(Token token) {
    for (Entry& e : listeners_)
      if (e.token == token) e.token = 0;
    if (raising_ == 0) Compact();
  }
  bool empty() const {
    for (const Entry& e : listeners_)
      if (e.token != 0) return false;
    return true;
  }
  void Raise(Args... args) {
    ++raising_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      if (listeners_[i].token == 0) continue;
      // Copied, so a listener that adds another (which may move the list) keeps
      // running.
      auto listener = listeners_[i].fn;
      listener(args...);
    }
    if (--raising_ == 0) Compact();
  }

 private:
  struct Entry {
    Token token;
    std::function<void(Args...)> fn;
  };
  void Compact() {
    std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
  }

  std::vector<Entry> listeners_;
  Token nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace game
