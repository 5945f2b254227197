#pragma once

#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_options.h"

namespace engine {

class GameObject;

// One running tween (made by TweenSystem). Setters return the handle, so they chain:
//   tweens.Scale(tile, 1.2f, 0.08f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Setters on a stale handle do nothing.
class Tween : public TweenHandle {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  // Seconds to wait before starting. Only before the tween started and before it was nested.
  Tween SetDelay(float seconds) const;
  // Plays `count` rounds (-1: forever). Only before the tween started; a tween nested in a
  // sequence cannot loop forever and plays once.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // Plays on real time, unaffected by the world's time scale (meaningless once nested: the
  // root sequence decides).
  Tween SetUnscaledTime(bool unscaled = true) const;
  // Ties a value tween to an object: killed with it, and found by KillTweensOf. Object tweens
  // are tied to their object already.
  Tween SetTarget(GameObject& target) const;
  Tween OnComplete(std::function<void()> callback) const;
  // Called after every step that moved the value.
  Tween OnUpdate(std::function<void()> callback) const;

 private:
  using TweenHandle::TweenHandle;
  friend class TweenSystem;
};

}  // namespace engine
