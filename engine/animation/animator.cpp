/*
 * Plays the current state's clip on the object and its descendants and tells listeners about clip
 * events and clip ends. SetGraph validates a graph and enters its default state; LateUpdate then
 * drives Step, which takes at most one transition, moves the time, writes the pose and fires what
 * was passed, in that order. Listeners may change the animator while it is calling them, so Notify
 * reports whether the step may go on, by way of the lifetime watch and stateSerial_. The pointers
 * to state and clip lead into the graph, which graph_ keeps alive.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_json.h"
#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// currentStateName returns a reference, so the empty name has to be an object that outlives the
// call.
const std::string kNoState;

}  // namespace

Animator::~Animator() = default;

// A graph that fails Validate leaves the animator with no graph, not with the previous one. Armed
// triggers are lost on the change. The default state is entered, but its pose is written only by
// the next Step.
void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
  ++stateSerial_;
  // Cleared before graph_ is replaced, as both point into the old graph, which may be freed with
  // it.
  state_ = nullptr;
  clip_ = nullptr;
  missingReported_ = false;
  if (graph) {
    if (std::string problem = graph->Validate(); !problem.empty()) {
      LogError("animator on \"" + gameObject().name() + "\": " + problem);
      graph = nullptr;
    }
  }
  graph_ = std::move(graph);
  triggerNames_ = graph_ ? graph_->TriggerNames() : std::vector<std::string>();
  armed_.assign(triggerNames_.size(), 0);
  if (graph_) EnterState(*graph_->FindState(graph_->defaultState));
}

// The index serves both triggerNames_ and armed_, which SetGraph keeps at the same size; -1 means
// no transition uses the name.
int Animator::TriggerIndex(std::string_view trigger) const {
  for (size_t i = 0; i < triggerNames_.size(); ++i)
    if (triggerNames_[i] == trigger) return static_cast<int>(i);
  return -1;
}

void Animator::SetTrigger(std::string_view trigger) {
  const int index = TriggerIndex(trigger);
  if (index < 0) {
    LogWarning("animator on \"" + gameObject().name() + "\": unknown trigger \"" +
               std::string(trigger) + "\"");
    return;
  }
  armed_[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view trigger) {
  const int index = TriggerIndex(trigger);
  if (index < 0) {
    LogWarning("animator on \"" + gameObject().name() + "\": unknown trigger \"" +
               std::string(trigger) + "\"");
    return;
  }
  armed_[static_cast<size_t>(index)] = 0;
}

// An unknown name is simply not set; unlike SetTrigger, asking gives no warning.
bool Animator::IsTriggerSet(std::string_view trigger) const {
  const int index = TriggerIndex(trigger);
  return index >= 0 && armed_[static_cast<size_t>(index)];
}

const std::string& Animator::currentStateName() const {
  return state_ ? state_->name : kNoState;
}

// The kind of a listener lies in which of its two callbacks is filled: Notify skips those without
// the one it needs.
Animator::ListenerId Animator::AddEventListener(std::string eventName,
                                                std::function<void()> listener) {
  listeners_.push_back(std::make_unique<Listener>(
      Listener{nextListenerId_, std::move(eventName), std::move(listener), nullptr}));
  return nextListenerId_++;
}

Animator::ListenerId Animator::AddClipEndListener(
    std::function<void(const std::string&)> listener) {
  listeners_.push_back(
      std::make_unique<Listener>(Listener{nextListenerId_, {}, nullptr, std::move(listener)}));
  return nextListenerId_++;
}

// During a notification the entry is only marked, because erasing would shift the indices Notify
// is looping over and could destroy the callback now running. The outermost Notify erases it
// afterwards.
void Animator::RemoveListener(ListenerId id) {
  for (auto& l : listeners_)
    if (l->id == id) l->removed = true;
  if (notifying_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

// Entering the state already playing restarts it. The clip is not null here since Validate made
// sure each state names a known one, and Step and Sample rely on that.
void Animator::EnterState(const AnimatorState& state) {
  ++stateSerial_;
  state_ = &state;
  clip_ = graph_->FindClip(state.clip);
  time_ = 0;
  entered_ = true;
  finished_ = false;
}

// Only the trigger used is disarmed. If "hit" and "jump" are both armed and "hit" is listed first,
// "jump" stays armed and may move the next state on in the next step.
bool Animator::TakeTransition() {
  for (const AnimatorTransition& t : state_->transitions) {
    const int index = TriggerIndex(t.trigger);
    if (index >= 0 && armed_[static_cast<size_t>(index)]) {
      armed_[static_cast<size_t>(index)] = 0;
      EnterState(*graph_->FindState(t.to));
      return true;
    }
  }
  return false;
}

// Looks each child up by path every time. The warning flag is shared by the whole graph, so only
// the first missing child is named.
void Animator::Sample() {
  for (const AnimationTrack& track : clip_->tracks) {
    GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
    if (target) {
      track.Apply(*target, time_);
    } else if (!missingReported_) {
      // Reported once per graph: a missing child would otherwise log every frame.
      missingReported_ = true;
      LogWarning("animator on \"" + gameObject().name() + "\": clip \"" + clip_->name +
                 "\" animates missing child \"" + track.path + "\"");
    }
  }
}

// Exactly one argument is given, and it picks the kind of listener. Returns false if the animator
// is gone or has entered another state or graph; the caller must then leave the clip alone.
bool Animator::Notify(const std::string* eventName, const std::string* clipName) {
  const Lifetime::Watch alive = lifetime_.watch();
  const uint64_t serial = stateSerial_;
  ++notifying_;
  const size_t count = listeners_.size();  // listeners added meanwhile wait for the next event
  for (size_t i = 0; i < count; ++i) {
    Listener& l = *listeners_[i];
    if (l.removed) continue;
    if (eventName) {
      if (!l.onEvent || l.eventName != *eventName) continue;
      l.onEvent();
    } else {
      if (!l.onClipEnd) continue;
      l.onClipEnd(*clipName);
    }
    // Nothing of the animator may be touched after it is gone, not even notifying_; the watch is a
    // local and can still be asked.
    if (!alive) return false;
    // A new graph from a listener frees the names being announced: stop here.
    if (serial != stateSerial_) break;
  }
  // Calls can nest when a listener steps the animator, so only the outermost one erases.
  if (--notifying_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
  return serial == stateSerial_;
}

bool Animator::FireEvents(float from, float to, bool fromIncluded) {
  const AnimationClip* clip = clip_;
  for (const AnimationEvent& e : clip->events) {
    const bool after = fromIncluded ? e.time >= from : e.time > from;
    if (after && e.time <= to && !Notify(&e.name, nullptr)) return false;
  }
  return true;
}

bool Animator::FireClipEnd() {
  return Notify(nullptr, &clip_->name);
}

void Animator::Step(float seconds) {
  if (!state_) return;
  // Comes before the test of finished_, so that a clip holding its last frame can still be left by
  // a trigger.
  TakeTransition();
  if (finished_) return;
  const float length = clip_->length;
  const float from = time_;
  const bool fromIncluded = entered_;
  entered_ = false;
  const float to = from + std::max(seconds, 0.0f);

  // A looping clip of length 0 is handled here too, because fmod by zero below would give NaN.
  if (!clip_->loop || length <= 0) {
    time_ = std::min(to, length);
    // The pose is written before the listeners run, so they see the object as it is at time_.
    Sample();
    if (!FireEvents(from, time_, fromIncluded)) return;
    if (time_ >= length) {
      // Set before the announcement: a listener that sets a new graph resets it, and setting it
      // afterwards would mark the new state as finished.
      finished_ = true;
      FireClipEnd();
    }
    return;
  }
  if (to < length) {
    time_ = to;
    Sample();
    FireEvents(from, to, fromIncluded);
    return;
  }
  // Wrapped past the end. Whole cycles a long frame skipped are dropped, so each event fires
  // at most once per cycle boundary crossed in this step.
  time_ = std::fmod(to - length, length);
  Sample();
  // With length 1, a step of 0.3 from 0.9 gives time 0.2: events in (0.9, 1] fire, then the clip
  // end, then those in [0, 0.2]. Zero is included as a new cycle starts there.
  if (!FireEvents(from, length, fromIncluded)) return;
  if (!FireClipEnd()) return;
  FireEvents(0, time_, true);
}

void Animator::LateUpdate() {
  const FrameTime& t = world().time();
  Step(static_cast<float>(unscaledTime_ ? t.unscaledDeltaTime : t.deltaTime));
}

// With neither "graph" nor "animations" the animator gets no graph. Any failure returns before
// SetGraph. The callback owns its locator, so it can be used after Register has returned.
void Animator::Register(ComponentRegistry& registry, ContentLocator locator) {
  registry.Register<Animator>(
      "Animator", [locator = std::move(locator)](Animator& animator, ComponentProperties& props) {
        props.Read("unscaledTime", animator.unscaledTime_);
        std::string address;
        props.Read("graph", address);
        const nlohmann::json& inlineGraph = props.ReadRaw("animations");
        if (!address.empty() && !inlineGraph.is_null())
          return props.Fail("graph", "cannot be given with \"animations\"");
        AnimatorGraphResult result;
        if (!address.empty()) {
          result = LoadAnimatorGraph(locator, address);
          if (!result.ok()) return props.Fail("graph", result.error);
        } else if (!inlineGraph.is_null()) {
          result = ParseAnimatorGraph(inlineGraph, "inline");
          if (!result.ok()) return props.Fail("animations", result.error);
        }
        animator.SetGraph(result.graph);
      });
}

}  // namespace engine
