#pragma once

#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

// Builds a clip in code (tests, generated effects):
//   AnimationClip close = ClipBuilder("close", 0.2f)
//       .Key("", AnimatedProperty::LocalScale, 0, {1, 1, 1})
//       .Key("", AnimatedProperty::LocalScale, 0.2f, {0.8f, 0.8f, 1}, Ease::InQuad)
//       .Event(0.2f, "Close")
//       .Build();
// Keys of one track and events may be given in any order; Build sorts them by time.
class ClipBuilder {
 public:
  ClipBuilder(std::string name, float length);

  ClipBuilder& Loop(bool loop = true);
  ClipBuilder& Key(const std::string& path, AnimatedProperty property, float time, Vec3 value,
                   Ease ease = Ease::Linear);
  // Float properties (rotation z, alpha) and the active flag (0 or 1).
  ClipBuilder& Key(const std::string& path, AnimatedProperty property, float time, float value,
                   Ease ease = Ease::Linear);
  ClipBuilder& Event(float time, std::string name);

  AnimationClip Build() const;

 private:
  AnimationClip clip_;
};

}  // namespace engine
