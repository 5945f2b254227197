#pragma once

#include <cstdint>

#include "engine/tween/tween_node.h"

namespace engine {

class TweenSystem;

// What tweens and sequences share: a name of one tween or sequence in its tween system,
// checked by generation. A handle is a small value; copies name the same tween. Once the tween
// completed or was killed its storage is reused, and every handle to it goes stale: a stale
// (or empty) handle answers IsActive false and ignores every other call, as does a handle
// whose system is gone.
//
// A tween nested in a sequence is played by that sequence: Pause, Play, Restart, Complete and
// Kill on it are refused with a warning (act on the sequence instead).
class TweenHandle {
 public:
  // True from creation until it completed or was killed, also while paused or waiting out its
  // delay; a nested tween is active as long as its sequence is.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;

  void Pause() const;
  void Play() const;
  // Back to the beginning (values rewound to where they started) and playing.
  void Restart() const;
  // Jumps to the end at once, running every callback still pending, in time order, and then
  // the on-complete; the tween or sequence is then over.
  void Complete() const;
  // Stops at once. With `complete` it first jumps to the end as Complete does; without, no
  // further callback of it runs.
  void Kill(bool complete = false) const;

 protected:
  TweenHandle() = default;
  TweenHandle(TweenSystem* system, uint64_t serial, tween_detail::NodeRef ref)
      : system_(system), serial_(serial), ref_(ref) {}

  // The system, when it is still alive.
  TweenSystem* System() const;

  TweenSystem* system_ = nullptr;
  uint64_t serial_ = 0;
  tween_detail::NodeRef ref_;

  friend class TweenSystem;
  friend class Sequence;
};

}  // namespace engine
