#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/random/random.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/node_pool.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_options.h"

namespace engine {

// Runs the tweens and sequences of one world. It registers itself as the world's TweenSystem
// service and steps every playing tween in the Tweens phase of each frame, in creation order,
// by the frame's scaled time (or real time for tweens asked to). A tween starts playing in
// the frame it is made; it takes its start value when it starts (after its delay), so tweens
// chained in a sequence pick up where the previous one ended.
//
// Tweens keep running on inactive objects. Those of an object that is destroyed are killed
// silently (a nested one stops and keeps its place in its sequence). Callbacks may create,
// complete and kill tweens freely; an exception leaving a callback is logged and the tween goes
// on.
//
// Storage is pooled: a frame with tweens running allocates nothing. Running past the capacity
// grows the pools with a warning rather than dropping a tween. Main thread only; destroy the
// system before its world.
class TweenSystem {
 public:
  static constexpr int kDefaultTweenCapacity = 200;
  static constexpr int kDefaultSequenceCapacity = 50;
  // Items a sequence's timeline holds before it grows.
  static constexpr int kDefaultTimelineCapacity = 8;

  explicit TweenSystem(World& world, uint64_t randomSeed = 0x7733'5eed);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Room for this many tweens and sequences at once, and for this many items in each sequence's
  // timeline, allocated now; never shrinks.
  void SetCapacity(int tweens, int sequences, int timelineItems = kDefaultTimelineCapacity);
  int tweenCapacity() const { return tweens_.capacity(); }
  int sequenceCapacity() const { return sequences_.capacity(); }
  int activeTweenCount() const { return tweens_.liveCount(); }
  int activeSequenceCount() const { return sequences_.liveCount(); }

  // The ease of new tweens (OutQuad unless changed); shakes and punches are always Linear.
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  // Reseeds the source of shake directions, so a run can be repeated.
  void SetRandomSeed(uint64_t seed) { random_.Seed(seed); }

  // Object tweens, from the current value (taken when the tween starts) to `to`.
  Tween Move(GameObject& object, Vec3 to, float seconds);
  Tween LocalMove(GameObject& object, Vec3 to, float seconds);
  // Euler angles in degrees.
  Tween Rotate(GameObject& object, Vec3 to, float seconds, RotateMode mode = RotateMode::Shortest);
  Tween LocalRotate(GameObject& object, Vec3 to, float seconds,
                    RotateMode mode = RotateMode::Shortest);
  // Local scale.
  Tween Scale(GameObject& object, Vec3 to, float seconds);
  Tween Scale(GameObject& object, float to, float seconds);
  // The alpha of the object's FadeTarget component; an empty handle (and a warning) when the
  // object has none.
  Tween Fade(GameObject& object, float to, float seconds);

  // Value tweens: a float read through `getter` when the tween starts and written through
  // `setter`, or a double from `from` to `to` handed to `onValue` at each step. They have no
  // object unless given one with SetTarget; anything the callbacks touch must outlive them.
  Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
              float seconds);
  Tween Value(double from, double to, float seconds, std::function<void(double)> onValue);

  // Shakes the local scale around its value at the start and returns to it exactly; the
  // directions come from this system's random source.
  Tween ShakeScale(GameObject& object, float seconds, Vec3 strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
  // Punches the local scale by `punch` and springs back to its value at the start.
  Tween PunchScale(GameObject& object, Vec3 punch, float seconds, int vibrato = 10,
                   float elasticity = 1);

  Sequence NewSequence();

  // Kills every tween and sequence of this object (made on it, or tied to it with SetTarget),
  // completing each first when `complete` is set. One nested in a sequence stops (after
  // jumping to its end and running its on-complete when `complete` is set) and keeps its place.
  // Answers how many were found.
  int KillTweensOf(const GameObject& object, bool complete = false);

 private:
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;

  using Node = tween_detail::Node;
  using NodeRef = tween_detail::NodeRef;
  using Property = tween_detail::Property;

  // Public entry points open a scope; retired nodes are released when the outermost one ends,
  // so a node's storage (and a callback of it that is running) outlives every use within.
  class Scope {
   public:
    explicit Scope(TweenSystem& system) : system_(system) { ++system_.depth_; }
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TweenSystem& system_;
  };

  static bool IsAlive(const TweenSystem* system, uint64_t serial);

  tween_detail::NodePool& PoolOf(NodeRef ref) { return ref.sequence ? sequences_ : tweens_; }
  Node* Find(NodeRef ref) { return PoolOf(ref).Find(ref); }
  const Node* Find(NodeRef ref) const;
  Tween MakeTween(NodeRef ref) { return Tween(this, serial_, ref); }
  Sequence MakeSequence(NodeRef ref) { return Sequence(this, serial_, ref); }

  // Creation.
  NodeRef NewNode(bool sequence);
  NodeRef NewTween(Property property, GameObject* target, float seconds, Ease ease);
  Tween NewRotation(Property property, GameObject& object, Vec3 to, float seconds, RotateMode mode);

  // Handle operations.
  bool IsPlaying(NodeRef ref) const;
  void SetPaused(NodeRef ref, bool paused);
  void Restart(NodeRef ref);
  void Complete(NodeRef ref);
  void Kill(NodeRef ref, bool complete);
  void SetEase(NodeRef ref, Ease ease);
  void SetDelay(NodeRef ref, float seconds);
  void SetLoops(NodeRef ref, int count, LoopType type);
  void SetUnscaled(NodeRef ref, bool unscaled);
  void SetTarget(NodeRef ref, GameObject& target);
  void SetOnComplete(NodeRef ref, std::function<void()> callback);
  void SetOnUpdate(NodeRef ref, std::function<void()> callback);
  void Place(NodeRef sequence, const TweenHandle& child, double at);
  void PlaceCallback(NodeRef sequence, std::function<void()> callback, double at);
  void AppendInterval(NodeRef sequence, float seconds);
  float Duration(NodeRef sequence) const;
  // A root the handle may control, or null (with a warning when it is nested).
  Node* FindRoot(NodeRef ref, const char* operation);
  // A sequence that may still take items, or null with a warning.
  Node* FindBuildable(NodeRef ref);

  // Frames.
  void Update(double scaledSeconds, double unscaledSeconds);
  void CompactRoots();
  void OnObjectDestroyed(GameObject& object);

  // Playback (tween_playback.cpp). `root` guards a walk: once it is gone the walk stops.
  void StepRoot(NodeRef ref, double until, bool completing);
  void Finish(NodeRef ref);
  bool Render(NodeRef ref, double time, bool atEnd, NodeRef root);
  void RenderTween(Node& node, double time, bool atEnd, NodeRef root);
  bool RenderSequence(Node& node, double time, bool atEnd, NodeRef root);
  void Apply(Node& node, float eased);
  void Capture(Node& node);
  double NextEvent(const Node& sequence, double time) const;
  // Jumps a nested node to its end, with its callbacks.
  void ForceEnd(NodeRef ref, NodeRef root);
  void Rewind(NodeRef ref);
  void RestartRoot(Node& node, NodeRef ref);
  double CompletionTime(const Node& node, bool sequence) const;
  void Retire(NodeRef ref);
  void Call(std::function<void()>& callback);

  World& world_;
  uint64_t serial_;
  World::HookId phaseHook_ = 0;
  World::HookId destroyListener_ = 0;
  tween_detail::NodePool tweens_{false, "tweens"};
  tween_detail::NodePool sequences_{true, "sequences"};
  std::vector<NodeRef> roots_;    // in creation order; nested and ended ones until compacted
  std::vector<NodeRef> retired_;  // released when the outermost scope ends
  Random random_;
  Ease defaultEase_ = Ease::OutQuad;
  uint64_t births_ = 0;
  int depth_ = 0;
  bool updating_ = false;
};

}  // namespace engine
