/*
 * Holds the untemplated half of the dispatcher: signature checks, removal and error texts. The
 * templates in the header call the Check methods before they touch typed entries, and MarkRemoved
 * and EndRaise share the raising count to decide when removed entries may leave the list.
 */
#include "game/ui/event_dispatcher.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/scene/component.h"

namespace game {

namespace {

std::string Demangled(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so the buffer is released with std::free. If it fails,
  // the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

// Types int and double give "Callback<int, double>"; an empty list gives plain "Callback".
std::string EventDispatcher::SignatureName(std::span<const std::type_info* const> types,
                                           bool full) {
  std::string name = "Callback";
  for (size_t i = 0; i < types.size(); ++i) {
    name += i == 0 ? "<" : ", ";
    name += full ? Demangled(*types[i]) : engine::SimpleTypeName(types[i]->name());
  }
  if (!types.empty()) name += ">";
  return name;
}

size_t EventDispatcher::ListenerCount(int32_t id) const {
  const auto it = channels_.find(id);
  return it == channels_.end() ? 0 : it->second->live;
}

EventDispatcher::Channel& EventDispatcher::CheckAddListener(int32_t id,
                                                            const Signature& signature) {
  auto it = channels_.find(id);
  if (it == channels_.end()) it = channels_.emplace(id, std::make_shared<Channel>(signature)).first;
  Channel& channel = *it->second;
  // A channel just created has no live listener yet; AddListener raises the count after this
  // returns.
  if (channel.live == 0) {
    channel.signature = signature;
  } else if (channel.signature.type != signature.type) {
    throw EventException("Try to add not correct event " + std::to_string(id) +
                         ". Current type is " + channel.signature.shortName() +
                         ", adding type is " + signature.shortName() + ".");
  }
  return channel;
}

EventDispatcher::Channel* EventDispatcher::CheckRemoveListener(int32_t id,
                                                               const Signature& signature) {
  const auto it = channels_.find(id);
  if (it == channels_.end() || it->second->live == 0) return nullptr;
  Channel& channel = *it->second;
  // RemoveListener casts the entries to the caller's parameter types without a check, so a
  // mismatch has to stop here.
  if (channel.signature.type != signature.type)
    throw EventException("Remove listener " + std::to_string(id) + "\" failed, Current type is " +
                         channel.signature.fullName() + ", adding type is " + signature.fullName() +
                         ".");
  return &channel;
}

void EventDispatcher::MarkRemoved(int32_t id, Channel& channel, Entry& entry) {
  entry.removed = true;
  --channel.live;
  // TriggerEvent walks entries by index up to a fixed count. Erasing the first of three during a
  // trigger would shift the second into its place, skip it and run past the end.
  if (channel.raising == 0)
    std::erase_if(channel.entries, [](const auto& e) { return e->removed; });
  // The channel and the entry may be gone after this, so callers must not use them again. A
  // listener added later in the same trigger gets a new channel.
  if (channel.live == 0) channels_.erase(id);  // a running trigger still holds the channel
}

void EventDispatcher::EndRaise(Channel& channel) {
  // Triggers can nest: going from 2 to 1 keeps the removed entries, and reaching 0 sweeps them
  // out.
  if (--channel.raising == 0)
    std::erase_if(channel.entries, [](const auto& e) { return e->removed; });
}

// Thrown before raising is incremented, so no EndRaise is owed.
void EventDispatcher::ThrowTriggerMismatch(int32_t id) {
  throw EventException("TriggerEvent " + std::to_string(id) +
                       " error: types of parameters are not match.");
}

}  // namespace game
