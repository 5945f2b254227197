/*
 * Looks up clips and states by name and checks that the names in a graph fit together. The
 * animator runs Validate before it uses a graph, and then follows the lookups without testing for
 * null.
 */
#include "engine/animation/animator_graph.h"

#include <algorithm>

namespace engine {
namespace {

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

// The pointer leads into `clips` and holds only while the graph lives and that vector is
// unchanged.
const AnimationClip* AnimatorGraph::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

const AnimatorState* AnimatorGraph::FindState(std::string_view name) const {
  for (const AnimatorState& state : states)
    if (state.name == name) return &state;
  return nullptr;
}

// The position of a name in this list is the index under which the animator keeps the trigger
// armed.
std::vector<std::string> AnimatorGraph::TriggerNames() const {
  std::vector<std::string> names;
  for (const AnimatorState& state : states)
    for (const AnimatorTransition& t : state.transitions)
      if (std::find(names.begin(), names.end(), t.trigger) == names.end())
        names.push_back(t.trigger);
  return names;
}

// A graph without states fails at the default state, so a valid one has at least one state and one
// clip. Transitions back to the same state are allowed.
std::string AnimatorGraph::Validate() const {
  for (size_t i = 0; i < clips.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (clips[i].name == clips[j].name) return "clip " + Quote(clips[i].name) + " is named twice";
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& state = states[i];
    for (size_t j = 0; j < i; ++j)
      if (states[j].name == state.name) return "state " + Quote(state.name) + " is named twice";
    if (!FindClip(state.clip))
      return "state " + Quote(state.name) + " plays unknown clip " + Quote(state.clip);
    for (const AnimatorTransition& t : state.transitions)
      if (!FindState(t.to))
        return "state " + Quote(state.name) + " goes to unknown state " + Quote(t.to);
  }
  if (!FindState(defaultState)) return "default state " + Quote(defaultState) + " is not a state";
  return {};
}

}  // namespace engine
