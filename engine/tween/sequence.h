#pragma once

#include <functional>

#include "engine/tween/tween_handle.h"

namespace engine {

class GameObject;

// A timeline of tweens, nested sequences and callbacks, played as one (made by TweenSystem).
// Items are placed while the sequence is built, in the same frame it was made: once it has
// played a step, or once it is nested itself, it takes no more items. A tween or sequence
// placed in it must not have played a step yet either, and belongs to it from then on.
//
//   Sequence s = tweens.NewSequence();
//   s.AppendInterval(delay).Append(tweens.Scale(tile, 1.2f, 0.08f)).Append(tweens.Scale(tile, 1,
//   0.05f));
class Sequence : public TweenHandle {
 public:
  Sequence() = default;

  // At the end of everything placed so far.
  Sequence Append(const TweenHandle& child) const;
  // At the same time as the item placed last.
  Sequence Join(const TweenHandle& child) const;
  // At `seconds` into the sequence.
  Sequence Insert(float seconds, const TweenHandle& child) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float seconds, std::function<void()> callback) const;
  // A wait at the end.
  Sequence AppendInterval(float seconds) const;

  // Seconds before the sequence starts. Only before it started and before it was nested.
  Sequence SetDelay(float seconds) const;
  Sequence SetUnscaledTime(bool unscaled = true) const;
  // Ties the sequence to an object: killed with it, and found by KillTweensOf.
  Sequence SetTarget(GameObject& target) const;
  Sequence OnComplete(std::function<void()> callback) const;

  // Seconds from its start to its end, delay excluded; 0 for a stale handle.
  float Duration() const;

 private:
  using TweenHandle::TweenHandle;
  friend class TweenSystem;
};

}  // namespace engine
