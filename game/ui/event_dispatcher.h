#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/ui/event_exception.h"
#include "sdk/core/delegate.h"

namespace game {

namespace detail {

template <class Method>
struct ListenerMethod;
template <class C, class... A>
struct ListenerMethod<void (C::*)(A...)> {
  using Delegate = VOQ::Delegate<std::decay_t<A>...>;
};
template <class C, class... A>
struct ListenerMethod<void (C::*)(A...) const> {
  using Delegate = VOQ::Delegate<std::decay_t<A>...>;
};

}  // namespace detail

// Listeners by event id. Every listener of an id takes the same parameters (none, or up to
// four), fixed by the first one added; adding, removing or triggering with other parameters
// throws EventException. A listener is a VOQ::Delegate, so the same object and method (or free
// function, or key) given to RemoveListener names the one given to AddListener.
//
// A trigger calls the listeners in the order they were added. One added during a trigger runs
// from the next trigger on; one removed during a trigger does not run again, not even later in
// the same trigger. An exception thrown by a listener is swallowed and the next one runs.
// Triggering does not allocate. Main thread only.
class EventDispatcher {
 public:
  template <class... Args>
  void AddListener(int32_t id, const VOQ::Delegate<Args...>& listener) {
    Channel& channel = CheckAddListener(id, SignatureOf<Args...>());
    auto entry = std::make_shared<TypedEntry<Args...>>(listener);
    channel.entries.push_back(std::move(entry));
    ++channel.live;
  }
  // `Method` on `target`: AddListener<&ComboView::OnTilesCleared>(TilesClearedEvent, this).
  template <auto Method, class T>
  void AddListener(int32_t id, T* target) {
    AddListener(id, MethodDelegate<Method>(target));
  }

  // Removes the last added listener equal to `listener`; nothing for an unknown id.
  template <class... Args>
  void RemoveListener(int32_t id, const VOQ::Delegate<Args...>& listener) {
    Channel* channel = CheckRemoveListener(id, SignatureOf<Args...>());
    if (!channel) return;
    for (size_t i = channel->entries.size(); i-- > 0;) {
      auto& entry = static_cast<TypedEntry<Args...>&>(*channel->entries[i]);
      if (!entry.removed && entry.delegate == listener) {
        MarkRemoved(id, *channel, entry);
        return;
      }
    }
  }
  template <auto Method, class T>
  void RemoveListener(int32_t id, T* target) {
    RemoveListener(id, MethodDelegate<Method>(target));
  }

  // Calls every listener of `id` with the arguments; nothing when none listens. The argument
  // types (deduced, or given as template arguments) must be the listeners' parameter types.
  template <class... Args>
  void TriggerEvent(int32_t id, Args... args) {
    const auto it = channels_.find(id);
    if (it == channels_.end()) return;
    const std::shared_ptr<Channel> channel = it->second;  // lives through its own removal
    if (channel->signature.type != SignatureOf<Args...>().type) ThrowTriggerMismatch(id);
    ++channel->raising;
    const size_t count = channel->entries.size();
    for (size_t i = 0; i < count; ++i) {
      const std::shared_ptr<Entry> entry = channel->entries[i];
      if (entry->removed) continue;
      try {
        static_cast<const TypedEntry<Args...>&>(*entry).delegate(args...);
      } catch (...) {  // a listener's failure is its own: the others still hear the event
      }
    }
    EndRaise(*channel);
  }

  // Live listeners of an id; 0 when the id has no entry.
  size_t ListenerCount(int32_t id) const;
  bool HasEntry(int32_t id) const { return channels_.count(id) != 0; }

 private:
  struct Signature {
    std::type_index type;
    std::string (*shortName)();
    std::string (*fullName)();
  };
  template <class... Args>
  struct SignatureTag {};

  struct Entry {
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    virtual ~Entry() = default;
    bool removed = false;
  };
  template <class... Args>
  struct TypedEntry : Entry {
    explicit TypedEntry(const VOQ::Delegate<Args...>& d) : delegate(d) {}
    VOQ::Delegate<Args...> delegate;
  };
  struct Channel {
    explicit Channel(Signature s) : signature(s) {}
    Signature signature;
    std::vector<std::shared_ptr<Entry>> entries;
    size_t live = 0;
    int raising = 0;
  };

  // "Callback<Vec3, double>" (short) or "Callback<engine::Vec3, double>" (full).
  static std::string SignatureName(std::span<const std::type_info* const> types, bool full);
  template <class... Args>
  static Signature SignatureOf() {
    return {std::type_index(typeid(SignatureTag<Args...>)), &NameOf<false, Args...>,
            &NameOf<true, Args...>};
  }
  template <bool Full, class... Args>
  static std::string NameOf() {
    const std::type_info* types[] = {&typeid(Args)..., nullptr};
    return SignatureName(std::span(types, sizeof...(Args)), Full);
  }
  template <auto Method, class T>
  static auto MethodDelegate(T* target) {
    using Delegate = typename detail::ListenerMethod<decltype(Method)>::Delegate;
    return Delegate::template Bind<Method>(target);
  }

  Channel& CheckAddListener(int32_t id, const Signature& signature);
  // The channel to remove from; nullptr for an unknown id.
  Channel* CheckRemoveListener(int32_t id, const Signature& signature);
  void MarkRemoved(int32_t id, Channel& channel, Entry& entry);
  void EndRaise(Channel& channel);
  [[noreturn]] static void ThrowTriggerMismatch(int32_t id);

  std::map<int32_t, std::shared_ptr<Channel>> channels_;
};

}  // namespace game
