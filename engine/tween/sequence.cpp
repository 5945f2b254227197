/*
 * Builds a timeline through a small handle: each setter resolves the system, passes its ref on and
 * returns a copy, so calls chain and do nothing once the system is gone. Placing at the end or
 * beside the last item first reads the node for the position.
 */
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/tween/tween_system.h"

namespace engine {

Sequence Sequence::Append(const TweenHandle& child) const {
  if (TweenSystem* system = System())
    if (const auto* node = system->Find(ref_)) system->Place(ref_, child, node->length);
  return *this;
}

// The position is where the last item starts, not where it ends. After a 0.5 s tween is appended
// at 1.0 s, Join uses 1.0 while Append would use 1.5.
Sequence Sequence::Join(const TweenHandle& child) const {
  if (TweenSystem* system = System())
    if (const auto* node = system->Find(ref_)) system->Place(ref_, child, node->lastAt);
  return *this;
}

// The time is passed on as given; nothing here compares it with the current length.
Sequence Sequence::Insert(float seconds, const TweenHandle& child) const {
  if (TweenSystem* system = System()) system->Place(ref_, child, seconds);
  return *this;
}

// If the system or the node is not found, the callback is dropped without running.
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  if (TweenSystem* system = System())
    if (const auto* node = system->Find(ref_))
      system->PlaceCallback(ref_, std::move(callback), node->length);
  return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) const {
  if (TweenSystem* system = System()) system->PlaceCallback(ref_, std::move(callback), seconds);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (TweenSystem* system = System()) system->AppendInterval(ref_, seconds);
  return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
  if (TweenSystem* system = System()) system->SetDelay(ref_, seconds);
  return *this;
}

Sequence Sequence::SetUnscaledTime(bool unscaled) const {
  if (TweenSystem* system = System()) system->SetUnscaled(ref_, unscaled);
  return *this;
}

Sequence Sequence::SetTarget(GameObject& target) const {
  if (TweenSystem* system = System()) system->SetTarget(ref_, target);
  return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
  if (TweenSystem* system = System()) system->SetOnComplete(ref_, std::move(callback));
  return *this;
}

float Sequence::Duration() const {
  const TweenSystem* system = System();
  return system ? system->Duration(ref_) : 0.0f;
}

}  // namespace engine
