#pragma once

#include <functional>
#include <utility>

namespace VOQ {

// A callable with an identity, so that a multicast event can refuse a handler it already holds
// and remove one it was given earlier. Two delegates are equal when they call the same method on
// the same object, the same free function, or were made with the same key.
template <typename... Args>
class Delegate {
 public:
  using FreeFunction = void (*)(Args...);

  // A free (or static member) function; implicit so that `event.Add(&OnThing)` reads naturally.
  Delegate(FreeFunction function)  // NOLINT(google-explicit-constructor)
      : function_(function), call_(function) {}

  // `Method` called on `target`: Delegate<bool>::Bind<&Pacing::OnAdShow>(this).
  template <auto Method, typename T>
  static Delegate Bind(T* target) {
    return Delegate(target, &MethodTag<Method>::tag,
                    [target](Args... args) { (target->*Method)(std::forward<Args>(args)...); });
  }

  // Any callable (a lambda, say) that answers to `key`: the same key means the same handler.
  static Delegate Keyed(const void* key, std::function<void(Args...)> call) {
    return Delegate(key, nullptr, std::move(call));
  }

  void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.target_ == b.target_ && a.method_ == b.method_ && a.function_ == b.function_;
  }

 private:
  template <auto Method>
  struct MethodTag {
    static constexpr char tag = 0;
  };

  Delegate(const void* target, const void* method, std::function<void(Args...)> call)
      : target_(target), method_(method), call_(std::move(call)) {}

  const void* target_ = nullptr;
  const void* method_ = nullptr;
  FreeFunction function_ = nullptr;
  std::function<void(Args...)> call_;
};

}  // namespace VOQ
