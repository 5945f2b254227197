/*
 * Forwards each setting to the tween system under this handle's ref. The system is looked up again
 * on every call, and the returned copy names the same tween, which is what makes chaining work.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/tween/tween_system.h"

namespace engine {

Tween Tween::SetEase(Ease ease) const {
  if (TweenSystem* system = System()) system->SetEase(ref_, ease);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenSystem* system = System()) system->SetDelay(ref_, seconds);
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  // The count is not checked here, so -1 and other values reach the system unchanged.
  if (TweenSystem* system = System()) system->SetLoops(ref_, count, type);
  return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
  if (TweenSystem* system = System()) system->SetUnscaled(ref_, unscaled);
  return *this;
}

Tween Tween::SetTarget(GameObject& target) const {
  if (TweenSystem* system = System()) system->SetTarget(ref_, target);
  return *this;
}

// With the system gone, the callback is destroyed unused.
Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenSystem* system = System()) system->SetOnComplete(ref_, std::move(callback));
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (TweenSystem* system = System()) system->SetOnUpdate(ref_, std::move(callback));
  return *this;
}

}  // namespace engine
