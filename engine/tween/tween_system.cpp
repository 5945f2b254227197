/*
 * Creates tweens and sequences as pooled nodes, changes them on behalf of handles, and steps the
 * root nodes once a frame. A new node joins roots_ at once; nesting it gives it a parent, after
 * which Update passes over it and its sequence renders it instead. Delay, loops and timeline items
 * are settled before a node plays or is nested, because sequence lengths are computed from them as
 * items are placed. Work that can run callbacks or retire nodes happens inside a Scope, and
 * retired nodes wait in retired_ until the outermost one closes.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/fade_target.h"

namespace engine {
namespace {

// Systems alive now, so a handle can tell whether its system still exists. A serial number
// tells a new system apart from an old one at the same address.
std::vector<const TweenSystem*>& LiveSystems() {
  static std::vector<const TweenSystem*> systems;
  return systems;
}

uint64_t g_nextSerial = 1;

// Negative, NaN and infinite times all become 0, so timeline positions and lengths built from them
// stay finite and ordered.
double Seconds(double seconds) {
  return std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

// Has been stepped by the system: its timing is settled and it belongs to no sequence.
bool HasPlayed(const tween_detail::Node& node) {
  // The time test catches a tween still waiting out its delay, which has been stepped but not
  // started.
  return node.started || node.time > 0;
}

}  // namespace

TweenSystem::TweenSystem(World& world, uint64_t randomSeed)
    : world_(world), serial_(g_nextSerial++), random_(randomSeed) {
  LiveSystems().push_back(this);
  SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
  world_.RegisterService<TweenSystem>(this);
  phaseHook_ = world_.AddPhaseHook(FramePhase::Tweens, [this] {
    Update(world_.time().deltaTime, world_.time().unscaledDeltaTime);
  });
  destroyListener_ =
      world_.AddDestroyListener([this](GameObject& object) { OnObjectDestroyed(object); });
}

TweenSystem::~TweenSystem() {
  // Both callbacks captured `this`, so they are taken out of the world while the members they use
  // still exist.
  world_.RemoveDestroyListener(destroyListener_);
  world_.RemovePhaseHook(phaseHook_);
  world_.UnregisterService<TweenSystem>(this);
  std::erase(LiveSystems(), this);
}

bool TweenSystem::IsAlive(const TweenSystem* system, uint64_t serial) {
  if (!system) return false;
  const auto& live = LiveSystems();
  // The list is searched by address before `serial_` is read, so a pointer to a destroyed system
  // is not dereferenced.
  return std::find(live.begin(), live.end(), system) != live.end() && system->serial_ == serial;
}

// Scopes nest when a callback calls back into the system or Kill calls Complete. Inner ones just
// count down; the last one out releases what was retired at any depth.
TweenSystem::Scope::~Scope() {
  if (--system_.depth_ > 0) return;
  for (const NodeRef ref : system_.retired_) system_.PoolOf(ref).Release(ref.index);
  system_.retired_.clear();
}

void TweenSystem::SetCapacity(int tweens, int sequences, int timelineItems) {
  tweens_.Reserve(tweens);
  sequences_.ReserveTimelines(static_cast<size_t>(std::max(timelineItems, 0)));
  sequences_.Reserve(sequences);
  const size_t total = static_cast<size_t>(tweens_.capacity() + sequences_.capacity());
  roots_.reserve(total);
  retired_.reserve(total);
}

const TweenSystem::Node* TweenSystem::Find(NodeRef ref) const {
  return ref.sequence ? sequences_.Find(ref) : tweens_.Find(ref);
}

// Creation.

TweenSystem::NodeRef TweenSystem::NewNode(bool sequence) {
  tween_detail::NodePool& pool = sequence ? sequences_ : tweens_;
  const uint32_t index = pool.Acquire();
  pool.at(index).birth = ++births_;
  const NodeRef ref = pool.RefOf(index);
  // Roots made and killed between frames pile up; drop the ended ones before growing.
  if (!updating_ && roots_.size() == roots_.capacity()) CompactRoots();
  // After the pools grew, the lists that track their nodes grow with them.
  const size_t total = static_cast<size_t>(tweens_.capacity() + sequences_.capacity());
  if (roots_.capacity() < total) roots_.reserve(total);
  if (retired_.capacity() < total) retired_.reserve(total);
  // Nodes start out as roots, even those about to be nested. Growing the vector during Update is
  // fine, as that loop goes by index and copies the ref.
  roots_.push_back(ref);
  return ref;
}

TweenSystem::NodeRef TweenSystem::NewTween(Property property, GameObject* target, float seconds,
                                           Ease ease) {
  const NodeRef ref = NewNode(false);
  Node& node = *Find(ref);
  node.property = property;
  node.target = target;
  // A length of 0 makes RenderTween jump straight to the end of the last round.
  node.duration = Seconds(seconds);
  node.ease = ease;
  return ref;
}

Tween TweenSystem::Move(GameObject& object, Vec3 to, float seconds) {
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::Position, &object, seconds, defaultEase_);
  Find(ref)->to = to;
  return MakeTween(ref);
}

Tween TweenSystem::LocalMove(GameObject& object, Vec3 to, float seconds) {
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::LocalPosition, &object, seconds, defaultEase_);
  Find(ref)->to = to;
  return MakeTween(ref);
}

Tween TweenSystem::NewRotation(Property property, GameObject& object, Vec3 to, float seconds,
                               RotateMode mode) {
  Scope scope(*this);
  const NodeRef ref = NewTween(property, &object, seconds, defaultEase_);
  Node& node = *Find(ref);
  node.to = to;
  node.rotateMode = mode;
  return MakeTween(ref);
}

Tween TweenSystem::Rotate(GameObject& object, Vec3 to, float seconds, RotateMode mode) {
  return NewRotation(Property::Rotation, object, to, seconds, mode);
}

Tween TweenSystem::LocalRotate(GameObject& object, Vec3 to, float seconds, RotateMode mode) {
  return NewRotation(Property::LocalRotation, object, to, seconds, mode);
}

Tween TweenSystem::Scale(GameObject& object, Vec3 to, float seconds) {
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::Scale, &object, seconds, defaultEase_);
  Find(ref)->to = to;
  return MakeTween(ref);
}

Tween TweenSystem::Scale(GameObject& object, float to, float seconds) {
  return Scale(object, Vec3{to, to, to}, seconds);
}

Tween TweenSystem::Fade(GameObject& object, float to, float seconds) {
  // Checked before a node is made, so a refusal leaves nothing behind. Capture and Apply look the
  // component up again, since it may be gone by then.
  if (!object.GetComponent<FadeTarget>()) {
    LogWarning("Fade on \"" + object.name() + "\", which has nothing to fade");
    return {};
  }
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::Fade, &object, seconds, defaultEase_);
  Find(ref)->to = {to, 0, 0};
  return MakeTween(ref);
}

Tween TweenSystem::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                         float seconds) {
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::Float, nullptr, seconds, defaultEase_);
  Node& node = *Find(ref);
  node.getter = std::move(getter);
  node.setter = std::move(setter);
  node.to = {to, 0, 0};
  return MakeTween(ref);
}

Tween TweenSystem::Value(double from, double to, float seconds,
                         std::function<void(double)> onValue) {
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::Value, nullptr, seconds, defaultEase_);
  Node& node = *Find(ref);
  node.valueFrom = from;
  node.valueTo = to;
  node.onValue = std::move(onValue);
  return MakeTween(ref);
}

Tween TweenSystem::ShakeScale(GameObject& object, float seconds, Vec3 strength, int vibrato,
                              float randomness, bool fadeOut) {
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::ShakeScale, &object, seconds, Ease::Linear);
  // The seed is drawn once, at creation, and a restart does not draw again. Shake directions
  // therefore depend on the order in which shakes are created.
  Find(ref)->shake =
      ShakePath({seconds, strength, vibrato, randomness, fadeOut, random_.NextU64()});
  return MakeTween(ref);
}

Tween TweenSystem::PunchScale(GameObject& object, Vec3 punch, float seconds, int vibrato,
                              float elasticity) {
  Scope scope(*this);
  const NodeRef ref = NewTween(Property::PunchScale, &object, seconds, Ease::Linear);
  Find(ref)->punch = {punch, vibrato, elasticity};
  return MakeTween(ref);
}

Sequence TweenSystem::NewSequence() {
  Scope scope(*this);
  return MakeSequence(NewNode(true));
}

// Handle operations.

TweenSystem::Node* TweenSystem::FindRoot(NodeRef ref, const char* operation) {
  Node* node = Find(ref);
  if (node && node->parent) {
    LogWarning(std::string("Tween: ") + operation +
               " of a tween nested in a sequence is ignored (use the sequence)");
    return nullptr;
  }
  return node;
}

// Climbs to the root, whose `paused` flag is the one that stops stepping. A nested tween that has
// already finished still answers true while its sequence plays.
bool TweenSystem::IsPlaying(NodeRef ref) const {
  const Node* node = Find(ref);
  while (node && node->parent) node = Find(node->parent);
  return node && !node->paused;
}

void TweenSystem::SetPaused(NodeRef ref, bool paused) {
  // StepRoot does not look at `paused`, so a pause made from a callback takes hold at the next
  // Update, and Complete works on a paused root.
  if (Node* node = FindRoot(ref, paused ? "Pause" : "Play")) node->paused = paused;
}

void TweenSystem::Restart(NodeRef ref) {
  Scope scope(*this);
  Node* node = FindRoot(ref, "Restart");
  if (!node) return;
  // Called from one of the root's own callbacks: rewinding now would pull the state out from under
  // the render in progress, so StepRoot does it afterwards.
  if (node->busy) {
    node->restartRequested = true;
    return;
  }
  RestartRoot(*node, ref);
}

void TweenSystem::Complete(NodeRef ref) {
  Scope scope(*this);
  Node* node = FindRoot(ref, "Complete");
  if (!node) return;
  if (node->busy) {
    node->completeRequested = true;
    return;
  }
  StepRoot(ref, CompletionTime(*node, ref.sequence), true);
}

void TweenSystem::Kill(NodeRef ref, bool complete) {
  Scope scope(*this);
  if (!FindRoot(ref, "Kill")) return;
  if (complete) Complete(ref);
  // A busy root completes when its step returns; anything else that survived its completion
  // (restarted from its own on-complete) is killed now.
  const Node* node = Find(ref);
  // Looked up again because completing usually retires the node. Without `complete` even a busy
  // root is retired here, and StepRoot stops when its next Find fails.
  if (node && !(complete && node->busy)) Retire(ref);
}

void TweenSystem::SetEase(NodeRef ref, Ease ease) {
  if (Node* node = Find(ref)) node->ease = ease;
}

void TweenSystem::SetDelay(NodeRef ref, float seconds) {
  Node* node = Find(ref);
  if (!node) return;
  // Place adds the child's full duration to the sequence's length, so a delay changed after
  // nesting would leave that length stale. The same holds for SetLoops.
  if (HasPlayed(*node) || node->parent) {
    LogWarning("Tween: SetDelay after it started or was nested is ignored");
    return;
  }
  node->delay = Seconds(seconds);
}

void TweenSystem::SetLoops(NodeRef ref, int count, LoopType type) {
  Node* node = Find(ref);
  if (!node) return;
  if (HasPlayed(*node) || node->parent) {
    LogWarning("Tween: SetLoops after it started or was nested is ignored");
    return;
  }
  // Any negative count means endless and is stored as -1; 0 is raised to 1.
  node->loops = count < 0 ? -1 : std::max(1, count);
  node->loopType = type;
}

void TweenSystem::SetUnscaled(NodeRef ref, bool unscaled) {
  // Update reads this flag on roots, so a nested tween follows the clock of its outermost
  // sequence.
  if (Node* node = Find(ref)) node->unscaled = unscaled;
}

void TweenSystem::SetTarget(NodeRef ref, GameObject& target) {
  if (Node* node = Find(ref)) node->target = &target;
}

void TweenSystem::SetOnComplete(NodeRef ref, std::function<void()> callback) {
  if (Node* node = Find(ref)) node->onComplete = std::move(callback);
}

void TweenSystem::SetOnUpdate(NodeRef ref, std::function<void()> callback) {
  if (Node* node = Find(ref)) node->onUpdate = std::move(callback);
}

TweenSystem::Node* TweenSystem::FindBuildable(NodeRef ref) {
  Node* node = Find(ref);
  if (!node) return nullptr;
  if (HasPlayed(*node) || node->parent) {
    LogWarning("Sequence: items can only be added before it plays or is nested");
    return nullptr;
  }
  return node;
}

void TweenSystem::Place(NodeRef sequenceRef, const TweenHandle& child, double at) {
  Scope scope(*this);
  at = Seconds(at);
  Node* sequence = FindBuildable(sequenceRef);
  if (!sequence) return;
  // A ref is an index into its own system's pools, so one from another system could name an
  // unrelated node here.
  Node* node = child.System() == this ? Find(child.ref_) : nullptr;
  const NodeRef ref = child.ref_;
  if (!node) {
    LogWarning("Sequence: an ended or empty tween was not added");
    return;
  }
  // Comparing indices is enough, as both refs were just found live in the same pool. Longer cycles
  // cannot form either: once A is inside B, A has a parent and FindBuildable refuses to put B into
  // it.
  if (ref.sequence && ref.index == sequenceRef.index) {
    LogWarning("Sequence: a sequence cannot hold itself");
    return;
  }
  if (node->parent || HasPlayed(*node)) {
    LogWarning("Sequence: a tween already nested or playing was not added");
    return;
  }
  // An endless child would leave the sequence without a finite length.
  if (!ref.sequence && node->loops < 0) {
    LogWarning("Sequence: a tween looping forever plays once inside a sequence");
    node->loops = 1;
  }
  node->parent = sequenceRef;
  auto& items = sequence->items;
  // upper_bound puts an item after those with the same time, so equal times play in the order they
  // were added: a new item at 1 in a timeline of 0, 1, 1, 2 goes to index 3.
  const auto position = std::upper_bound(items.begin(), items.end(), at,
                                         [](double t, const auto& item) { return t < item.at; });
  items.insert(position, tween_detail::TimelineItem{at, ref, nullptr, false});
  // The length leaves out the sequence's own delay and grows only if this child ends later than
  // everything placed so far.
  sequence->length =
      std::max(sequence->length, at + tween_detail::FullDuration(*node, ref.sequence));
  sequence->lastAt = at;
}

void TweenSystem::PlaceCallback(NodeRef sequenceRef, std::function<void()> callback, double at) {
  at = Seconds(at);
  Node* sequence = FindBuildable(sequenceRef);
  if (!sequence) return;
  auto& items = sequence->items;
  const auto position = std::upper_bound(items.begin(), items.end(), at,
                                         [](double t, const auto& item) { return t < item.at; });
  // The empty ref is what marks the item as a callback for RenderSequence and NextEvent.
  items.insert(position, tween_detail::TimelineItem{at, {}, std::move(callback), false});
  sequence->length = std::max(sequence->length, at);
  sequence->lastAt = at;
}

void TweenSystem::AppendInterval(NodeRef sequenceRef, float seconds) {
  Node* sequence = FindBuildable(sequenceRef);
  if (!sequence) return;
  // No item is stored; the gap is just extra length. With length 2, an interval of 1 sets lastAt
  // to 2 and length to 3.
  sequence->lastAt = sequence->length;
  sequence->length += Seconds(seconds);
}

float TweenSystem::Duration(NodeRef sequenceRef) const {
  const Node* sequence = Find(sequenceRef);
  return sequence ? static_cast<float>(sequence->length) : 0.0f;
}

// Frames.

void TweenSystem::Update(double scaledSeconds, double unscaledSeconds) {
  Scope scope(*this);
  // Keeps NewNode from compacting roots_ while the loop below walks it by index, which would shift
  // entries and skip roots.
  updating_ = true;
  // Roots made during this pass (by callbacks) start with the next frame.
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    const NodeRef ref = roots_[i];
    const Node* node = Find(ref);
    if (!node || node->parent || node->paused) continue;
    StepRoot(ref, node->time + (node->unscaled ? unscaledSeconds : scaledSeconds), false);
  }
  updating_ = false;
  CompactRoots();
}

void TweenSystem::CompactRoots() {
  std::erase_if(roots_, [this](NodeRef ref) {
    const Node* node = Find(ref);
    return !node || node->parent;
  });
}

// Scans the pools instead of roots_, because nested nodes are dropped from that list. No
// on-complete runs; the Scope delays release in case the object was destroyed from within a tween
// callback.
void TweenSystem::OnObjectDestroyed(GameObject& object) {
  Scope scope(*this);
  for (tween_detail::NodePool* pool : {&tweens_, &sequences_}) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(pool->capacity()); ++i) {
      Node& node = pool->at(i);
      if (!node.live || node.target != &object) continue;
      node.target = nullptr;
      // A nested node is switched off instead of retired, so its item stays and the sequence keeps
      // its length and the timing of its other items.
      if (node.parent)
        node.disabled = true;
      else
        Retire(pool->RefOf(i));
    }
  }
}

int TweenSystem::KillTweensOf(const GameObject& object, bool complete) {
  Scope scope(*this);
  // Tweens that callbacks make on the object during the sweep are left alone.
  const uint64_t before = births_;
  int found = 0;
  for (tween_detail::NodePool* pool : {&tweens_, &sequences_}) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(pool->capacity()); ++i) {
      const Node& node = pool->at(i);
      if (!node.live || node.target != &object || node.birth > before) continue;
      const NodeRef ref = pool->RefOf(i);
      ++found;
      if (!node.parent) {
        Kill(ref, complete);
        continue;
      }
      if (complete) {
        // ForceEnd needs the outermost sequence, since a callback that kills it must stop the
        // whole walk.
        NodeRef root = ref;
        while (const Node* up = Find(root)) {
          if (!up->parent) break;
          root = up->parent;
        }
        ForceEnd(ref, root);
      }
      // Found again because the callbacks may have retired it. `disabled` is needed even after
      // completion: Rewind clears `completed`, so a restarted sequence would otherwise play the
      // killed tween again.
      if (Node* still = Find(ref)) still->disabled = true;
    }
  }
  return found;
}

}  // namespace engine
