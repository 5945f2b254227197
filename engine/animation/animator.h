#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_graph.h"
#include "engine/assets/content_locator.h"
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

// Plays an AnimatorGraph on its object and its named descendants. It starts in the graph's
// default state; SetTrigger arms a trigger and the first transition of the current state whose
// trigger is armed moves to the next state (the trigger is used up). Non-looping clips hold
// their last frame once they end; every clip end is announced to the clip-end listeners, and
// every clip event passed to the listeners of its name.
//
// The animator steps in LateUpdate: after the frame's Update, routines and tweens, so a trigger
// set anywhere earlier in the frame takes effect in the same frame and the pose it writes is the
// one the Render phase draws.
class Animator : public Component {
 public:
  using ListenerId = uint64_t;

  ~Animator() override;

  // Registers "Animator" for object tree files. `locator` resolves the "graph" property's
  // address (read at once, when the object is built).
  static void Register(ComponentRegistry& registry, ContentLocator locator);

  // Replaces the graph (null: none) and enters its default state.
  void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
  const AnimatorGraph* graph() const { return graph_.get(); }

  // Arms / disarms a trigger. A name no transition of the graph uses is a warning and changes
  // nothing.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  // Unscaled time keeps animating while the game is paused (time scale 0).
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool on) { unscaledTime_ = on; }

  // The current state ("" without a graph) and the seconds played in it (for a
  // looping clip, within the current cycle).
  const std::string& currentStateName() const;
  float stateTime() const { return time_; }
  // True once a non-looping clip has reached its end.
  bool isClipFinished() const { return finished_; }

  // Listeners are called on the main thread during the animator's step, in the order added.
  // They may set triggers, add or remove listeners and destroy the object.
  ListenerId AddEventListener(std::string eventName, std::function<void()> listener);
  ListenerId AddClipEndListener(std::function<void(const std::string& clipName)> listener);
  void RemoveListener(ListenerId id);

  // Advances by `seconds` as a frame would (the world calls this from LateUpdate).
  void Step(float seconds);

 protected:
  void LateUpdate() override;

 private:
  struct Listener {
    ListenerId id;
    std::string eventName;  // empty for clip-end listeners
    std::function<void()> onEvent;
    std::function<void(const std::string&)> onClipEnd;
    bool removed = false;
  };

  void EnterState(const AnimatorState& state);
  bool TakeTransition();
  void Sample();
  // Fires the events in (from, to], or [from, to] when `fromIncluded`. False when the animator
  // went away or changed state during a listener, so the caller stops.
  bool FireEvents(float from, float to, bool fromIncluded);
  bool FireClipEnd();
  bool Notify(const std::string* eventName, const std::string* clipName);
  int TriggerIndex(std::string_view trigger) const;

  std::shared_ptr<const AnimatorGraph> graph_;
  std::vector<std::string> triggerNames_;
  std::vector<char> armed_;  // per trigger name
  const AnimatorState* state_ = nullptr;
  const AnimationClip* clip_ = nullptr;
  float time_ = 0;
  bool entered_ = false;  // the state has not yet been stepped: events at 0 are still due
  bool finished_ = false;
  bool unscaledTime_ = false;
  bool missingReported_ = false;
  uint64_t stateSerial_ = 0;  // changes on every state entry, to notice one from a listener
  // Held by pointer: a listener added while another runs must not move the running one.
  std::vector<std::unique_ptr<Listener>> listeners_;
  ListenerId nextListenerId_ = 1;
  int notifying_ = 0;
  Lifetime lifetime_;  // ends with the component, seen by listeners' callers
};

}  // namespace engine
