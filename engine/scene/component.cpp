/*
 * Turns changes of the enabled flag into the world's Enable and Disable calls, and shortens
 * mangled type names to simple ones.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

World& Component::world() const {
  return owner_->world();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment, or on an inactive or dying object, just the flag changes; GameObject reads
  // it when activation is next applied.
  if (!owner_ || !owner_->activeInHierarchy() || owner_->IsDestroying()) return;
  if (enabled)
    owner_->world().Enable(*this);
  else
    owner_->world().Disable(*this);
}

bool Component::IsActiveAndEnabled() const {
  return live_;
}

std::string SimpleTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : mangled;
  // Only the outer qualification goes; template arguments keep theirs.
  size_t depth = 0, cut = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    // For "game::Pool<game::Ball>" the cut moves to 6 and stays there, giving "Pool<game::Ball>".
    if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
  }
  return full.substr(cut);
}

}  // namespace engine
