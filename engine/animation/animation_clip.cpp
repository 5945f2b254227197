/*
 * Samples a keyed track at a given time and writes the result to a game object through the setter
 * that matches the track's property.
 */
#include "engine/animation/animation_clip.h"

#include "engine/scene/game_object.h"
#include "engine/tween/fade_target.h"
#include "engine/ui/canvas_group.h"

namespace engine {

Vec3 AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t next = 1;
  while (keys[next].time <= time) ++next;
  const AnimationKey& from = keys[next - 1];
  const AnimationKey& to = keys[next];
  if (property == AnimatedProperty::Active) return from.value;
  const float span = to.time - from.time;
  // With keys at 1 and 3, a time of 1.5 gives 0.25, which the later key's ease then shapes.
  const float t = span > 0 ? (time - from.time) / span : 1.0f;
  return Lerp(from.value, to.value, EvaluateEase(to.ease, t));
}

void AnimationTrack::Apply(GameObject& target, float time) const {
  if (keys.empty()) return;
  const Vec3 v = Evaluate(time);
  switch (property) {
    case AnimatedProperty::LocalPosition:
      target.SetLocalPosition(v);
      break;
    case AnimatedProperty::LocalScale:
      target.SetLocalScale(v);
      break;
    case AnimatedProperty::RotationZ: {
      Vec3 euler = target.localEulerAngles();
      euler.z = v.x;
      target.SetLocalEulerAngles(euler);
      break;
    }
    case AnimatedProperty::Alpha: {
      FadeTarget* fade = target.GetComponent<ui::CanvasGroup>();
      if (!fade) fade = target.GetComponent<FadeTarget>();
      if (fade) fade->SetAlpha(v.x);
      break;
    }
    case AnimatedProperty::Active: {
      const bool on = v.x >= 0.5f;
      // The flag is written only when it changes, so repeated frames make no further calls.
      if (target.activeSelf() != on) target.SetActive(on);
      break;
    }
  }
}

}  // namespace engine
