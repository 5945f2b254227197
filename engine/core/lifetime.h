#pragma once

#include <memory>
#include <utility>

namespace engine {

// How long its owner lives, for callbacks that may run after the owner is gone (a load that
// completes later, a listener list a listener destroys, a timer). The owner keeps a Lifetime as
// a member; a callback captures a Watch and checks it before touching the owner. The owner ends
// it with its destructor, or earlier with End(). Copying an owner gives the copy its own lifetime.
class Lifetime {
 public:
  class Watch {
   public:
    Watch() = default;
    // True while the watched owner lives.
    explicit operator bool() const { return !token_.expired(); }

   private:
    friend class Lifetime;
    explicit Watch(std::weak_ptr<const char> token) : token_(std::move(token)) {}
    std::weak_ptr<const char> token_;
  };

  Lifetime() = default;
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  Watch watch() const { return Watch(token_); }
  // Every watch sees the owner gone from now on, before its destructor has run.
  void End() { token_.reset(); }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace engine
