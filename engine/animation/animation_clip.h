#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;

// What a track drives on its object. Float properties (rotation, alpha) and the active flag use
// the x of a key's value; the active flag steps (on at 0.5 and above) instead of blending.
enum class AnimatedProperty {
  LocalPosition,
  LocalScale,
  RotationZ,  // local Euler z, degrees
  Alpha,      // the object's CanvasGroup, else its first FadeTarget
  Active,
};

struct AnimationKey {
  float time = 0;
  Vec3 value;
  // The shape of the blend from the previous key to this one.
  Ease ease = Ease::Linear;
};

// One property of one object: the animator's own object (empty path) or a named descendant
// ("Panel/Icon", as GameObject::Find reads it). Keys are in ascending time order.
struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<AnimationKey> keys;

  // The value at `time`: the first key's before it, the last key's after it.
  Vec3 Evaluate(float time) const;
  // Writes the value at `time` to `target`.
  void Apply(GameObject& target, float time) const;
};

// A named callback point of a clip; the animator calls the listeners of `name` when playback
// passes `time`.
struct AnimationEvent {
  float time = 0;
  std::string name;
};

// A short timeline: tracks, events in ascending time order, a length in seconds and a loop flag.
struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

}  // namespace engine
