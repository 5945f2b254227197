/*
 * Resolves the system on each call and acts on it through the ref, so a handle can outlive the
 * system it came from.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_system.h"

namespace engine {

TweenSystem* TweenHandle::System() const {
  // The pointer may dangle, so it goes to a static check together with the serial instead of being
  // dereferenced here.
  return TweenSystem::IsAlive(system_, serial_) ? system_ : nullptr;
}

bool TweenHandle::IsActive() const {
  const TweenSystem* system = System();
  return system && system->Find(ref_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
  const TweenSystem* system = System();
  return system && system->IsPlaying(ref_);
}

void TweenHandle::Pause() const {
  if (TweenSystem* system = System()) system->SetPaused(ref_, true);
}

void TweenHandle::Play() const {
  if (TweenSystem* system = System()) system->SetPaused(ref_, false);
}

void TweenHandle::Restart() const {
  if (TweenSystem* system = System()) system->Restart(ref_);
}

void TweenHandle::Complete() const {
  if (TweenSystem* system = System()) system->Complete(ref_);
}

void TweenHandle::Kill(bool complete) const {
  if (TweenSystem* system = System()) system->Kill(ref_, complete);
}

}  // namespace engine
