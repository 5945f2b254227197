#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

// Leaving a state when a trigger is set.
struct AnimatorTransition {
  std::string trigger;
  std::string to;  // state name
};

// A state plays one clip; its transitions are tried in order.
struct AnimatorState {
  std::string name;
  std::string clip;
  std::vector<AnimatorTransition> transitions;
};

// The clips and states of an animator, with the state it starts in. Plain data, shared by
// every animator that plays it.
struct AnimatorGraph {
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::string defaultState;

  const AnimationClip* FindClip(std::string_view name) const;
  const AnimatorState* FindState(std::string_view name) const;
  // Every trigger some transition names, each once, in order of first use.
  std::vector<std::string> TriggerNames() const;
  // Empty when every state names a clip, every transition a state and the default state
  // exists; otherwise the first problem found.
  std::string Validate() const;
};

}  // namespace engine
