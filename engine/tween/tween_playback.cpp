// How tweens and sequences play: stepping a root through time, rendering nested timelines in
// time order, completing, restarting and retiring.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/fade_target.h"
#include "engine/tween/shake.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

using tween_detail::FullDuration;
using tween_detail::kForever;
using tween_detail::kTimeEpsilon;

// Runs game code, logging an exception instead of letting it unwind through a half-done step.
template <class Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(std::string("Tween callback threw: ") + e.what());
  } catch (...) {
    LogError("Tween callback threw");
  }
}

// Turn per axis, in degrees, to the nearest equivalent of `to`, within -180 to 180: from 350 to 10
// the difference of -340 becomes +20.
Vec3 ShortestTurn(Vec3 from, Vec3 to) {
  return {std::remainder(to.x - from.x, 360.0f), std::remainder(to.y - from.y, 360.0f),
          std::remainder(to.z - from.z, 360.0f)};
}

}  // namespace

void TweenSystem::Call(std::function<void()>& callback) {
  if (!callback) return;
  // Run a moved-out copy: the callback may replace itself (or its tween's other callbacks).
  std::function<void()> running = std::move(callback);
  callback = nullptr;
  Guarded(running);
  // Put back unless the callback installed a successor, so it can run again on later updates or
  // after a restart.
  if (!callback) callback = std::move(running);
}

double TweenSystem::CompletionTime(const Node& node, bool sequence) const {
  if (sequence || node.loops >= 0) return FullDuration(node, sequence);
  // Endless loops complete at the end of the round under way.
  if (node.duration <= 0) return node.delay;
  // With delay 0.5, duration 2 and time 5.5, two rounds are done and the third ends at 0.5 + 3 * 2
  // = 6.5. Exactly on a boundary, the following round counts as under way.
  const double played = std::max(0.0, node.time - node.delay);
  return node.delay + (std::floor(played / node.duration) + 1) * node.duration;
}

// Advances a root to `until`, in one render for a tween and event by event for a sequence. While
// `busy` is set, Restart and Complete calls from its callbacks only leave flags, which are acted
// on here between renders. The caller must hold a Scope, since callbacks may retire the node while
// its storage is in use.
void TweenSystem::StepRoot(NodeRef ref, double until, bool completing) {
  Node* node = Find(ref);
  if (!node) return;
  node->busy = true;
  for (;;) {
    if (node->completeRequested) {
      node->completeRequested = false;
      completing = true;
      until = CompletionTime(*node, ref.sequence);
    }
    const double full = FullDuration(*node, ref.sequence);
    double stop = std::min(until, full);
    // A sequence moves from one event to the next, so everything at an earlier moment has
    // happened before anything later starts, at any frame length.
    if (ref.sequence) stop = std::min(stop, NextEvent(*node, node->time));
    // An endless tween has no last round, so when completing, reaching `until` (the round end from
    // CompletionTime) counts as the end too.
    const bool atEnd = stop >= full - kTimeEpsilon || (completing && stop >= until - kTimeEpsilon);
    Render(ref, stop, atEnd, ref);
    if (!Find(ref)) return;
    // A restart wins over a completion requested in the same step, and the rest of the frame's
    // time is dropped.
    if (node->restartRequested) {
      node->busy = false;
      RestartRoot(*node, ref);
      return;
    }
    if (node->completeRequested) continue;
    if (atEnd) break;
    if (stop >= until - kTimeEpsilon) {
      node->busy = false;
      return;
    }
  }
  // Cleared before on-complete runs, so a Restart made there rewinds at once instead of leaving a
  // flag that no loop would read.
  node->busy = false;
  Finish(ref);
}

void TweenSystem::Finish(NodeRef ref) {
  Node* node = Find(ref);
  // Set before the callback: a Restart inside it clears the flag through Rewind, which is how the
  // check below tells a restarted node from a finished one.
  node->completed = true;
  Call(node->onComplete);
  // Over unless its on-complete restarted it.
  node = Find(ref);
  if (node && node->completed) Retire(ref);
}

// Answers whether the root still exists, not whether `ref` does: a missing child is skipped and
// its siblings play on.
bool TweenSystem::Render(NodeRef ref, double time, bool atEnd, NodeRef root) {
  Node* node = Find(ref);
  if (!node) return Find(root) != nullptr;
  if (ref.sequence) return RenderSequence(*node, time, atEnd, root);
  RenderTween(*node, time, atEnd, root);
  return Find(root) != nullptr;
}

// `time` includes the node's delay. The start value is captured on the first render past that
// delay, and `started` survives Rewind, so a restart replays from the same captured value.
void TweenSystem::RenderTween(Node& node, double time, bool atEnd, NodeRef root) {
  node.time = time;
  if (node.disabled) return;
  if (!atEnd && time < node.delay - kTimeEpsilon) return;
  if (!node.started) {
    node.started = true;
    Guarded([&] { Capture(node); });
    if (!Find(root)) return;
  }
  const double played = std::max(0.0, time - node.delay);
  double round = 0;
  double fraction = 1;
  if (node.duration <= 0) {
    // With no duration the tween jumps to the end of its last round; a Yoyo with 2 loops gets
    // round 1 and so lands on its start value.
    round = std::max(0, node.loops - 1);
  } else if (atEnd) {
    // The end of the last round must not read as the start of another: duration 2 and played 6
    // give round 2 with fraction 1, where floor would give round 3 with fraction 0. The epsilon
    // absorbs rounding that leaves the quotient slightly above a whole number.
    round = std::max(0.0, std::ceil(played / node.duration - kTimeEpsilon) - 1);
  } else {
    round = std::floor(played / node.duration);
    fraction = (played - round * node.duration) / node.duration;
  }
  if (node.loopType == LoopType::Yoyo && std::fmod(round, 2.0) == 1.0) fraction = 1 - fraction;
  const float eased = EvaluateEase(node.ease, static_cast<float>(fraction));
  Guarded([&] { Apply(node, eased); });
  if (node.onUpdate && Find(root)) Call(node.onUpdate);
}

bool TweenSystem::RenderSequence(Node& node, double time, bool atEnd, NodeRef root) {
  node.time = time;
  if (node.disabled) return true;
  if (!atEnd && time < node.delay - kTimeEpsilon) return true;
  node.started = true;
  const double local = time - node.delay;
  // Items cannot be added once a sequence plays, so the timeline holds still under callbacks.
  for (size_t i = 0; i < node.items.size(); ++i) {
    tween_detail::TimelineItem& item = node.items[i];
    if (!item.child) {
      if (item.fired || item.at > local + kTimeEpsilon) continue;
      // Set first, because the callback can re-enter this timeline through KillTweensOf with
      // complete, which would otherwise fire it again.
      item.fired = true;
      Call(item.callback);
      if (!Find(root)) return false;
      continue;
    }
    Node* child = Find(item.child);
    if (!child || child->disabled || child->completed) continue;
    const double childTime = local - item.at;
    if (childTime < -kTimeEpsilon) continue;
    const double childFull = FullDuration(*child, item.child.sequence);
    if (childTime < childFull - kTimeEpsilon) {
      if (!Render(item.child, std::max(0.0, childTime), false, root)) return false;
      continue;
    }
    // Held to the child's own end: a child placed at 1 with a full length of 2, seen at local time
    // 3.4, renders at 2 and not 2.4.
    if (!Render(item.child, childFull, true, root)) return false;
    // A callback of the child may have ended it already (KillTweensOf with complete).
    if (child->completed || child->disabled) continue;
    child->completed = true;
    Call(child->onComplete);
    if (!Find(root)) return false;
  }
  return true;
}

// Earliest moment after `time` at which something starts or ends, on the sequence's own clock with
// its delay included; kForever when nothing is left. With a sequence delay of 1, an item at 2 and
// a child delay of 0.5, the child's start is an event at 3.5.
double TweenSystem::NextEvent(const Node& sequence, double time) const {
  double best = kForever;
  auto consider = [&](double t) {
    if (t > time + kTimeEpsilon && t < best) best = t;
  };
  const double start = sequence.delay;
  consider(start + sequence.length);
  for (const tween_detail::TimelineItem& item : sequence.items) {
    const double at = start + item.at;
    if (!item.child) {
      if (!item.fired) consider(at);
      continue;
    }
    const Node* child = Find(item.child);
    if (!child || child->disabled || child->completed) continue;
    consider(at + FullDuration(*child, item.child.sequence));
    // The end of a tween's delay is an event because its start value is captured then, after
    // earlier tweens have written their ends.
    if (!item.child.sequence)
      consider(at + child->delay);
    else if (time - at >= -kTimeEpsilon)
      consider(at + NextEvent(*child, time - at));
    else
      consider(at);
  }
  return best;
}

void TweenSystem::Capture(Node& node) {
  GameObject* target = node.target;
  switch (node.property) {
    case Property::Position:
      node.from = target->position();
      break;
    case Property::LocalPosition:
      node.from = target->localPosition();
      break;
    case Property::Rotation:
      node.from = target->eulerAngles();
      break;
    case Property::LocalRotation:
      node.from = target->localEulerAngles();
      break;
    case Property::Scale:
    case Property::ShakeScale:
    case Property::PunchScale:
      node.from = target->localScale();
      break;
    case Property::Fade: {
      const FadeTarget* fade = target->GetComponent<FadeTarget>();
      node.from = {fade ? fade->alpha() : node.to.x, 0, 0};
      break;
    }
    case Property::Float:
      node.from = {node.getter ? node.getter() : 0.0f, 0, 0};
      break;
    case Property::Value:
      break;
  }
  const bool rotation =
      node.property == Property::Rotation || node.property == Property::LocalRotation;
  // From 350 to 10 the shortest span is +20, so the angle climbs towards 370 while the last step
  // writes 10, the same orientation.
  node.span = rotation && node.rotateMode == RotateMode::Shortest ? ShortestTurn(node.from, node.to)
                                                                  : node.to - node.from;
}

void TweenSystem::Apply(Node& node, float eased) {
  // The ends are written exactly, so a finished tween rests precisely on its target.
  const Vec3 value = eased == 1 ? node.to : eased == 0 ? node.from : node.from + node.span * eased;
  GameObject* target = node.target;
  switch (node.property) {
    case Property::Position:
      target->SetPosition(value);
      break;
    case Property::LocalPosition:
      target->SetLocalPosition(value);
      break;
    case Property::Rotation:
      target->SetEulerAngles(value);
      break;
    case Property::LocalRotation:
      target->SetLocalEulerAngles(value);
      break;
    case Property::Scale:
      target->SetLocalScale(value);
      break;
    case Property::Fade:
      if (FadeTarget* fade = target->GetComponent<FadeTarget>()) fade->SetAlpha(value.x);
      break;
    case Property::Float:
      if (node.setter) node.setter(value.x);
      break;
    case Property::Value:
      if (node.onValue)
        node.onValue(eased == 1 ? node.valueTo
                                : node.valueFrom + (node.valueTo - node.valueFrom) * eased);
      break;
    case Property::ShakeScale:
      target->SetLocalScale(node.from + node.shake.OffsetAt(eased));
      break;
    case Property::PunchScale:
      target->SetLocalScale(node.from + PunchOffset(node.punch, eased));
      break;
  }
}

// A nested sequence is walked event by event here too, so its callbacks fire in time order. Place
// turns endless tweens into single plays, so `full` can be reached.
void TweenSystem::ForceEnd(NodeRef ref, NodeRef root) {
  Node* node = Find(ref);
  if (!node || node->disabled || node->completed) return;
  const double full = FullDuration(*node, ref.sequence);
  for (;;) {
    const double stop = ref.sequence ? std::min(full, NextEvent(*node, node->time)) : full;
    const bool atEnd = stop >= full - kTimeEpsilon;
    if (!Render(ref, stop, atEnd, root) || !Find(ref)) return;
    if (atEnd) break;
  }
  node->completed = true;
  Call(node->onComplete);
}

void TweenSystem::Rewind(NodeRef ref) {
  Node* node = Find(ref);
  if (!node) return;
  node->time = 0;
  node->completed = false;
  if (!ref.sequence) {
    // Writes the captured start value back. A tween that has not started captured nothing, and a
    // disabled one may have lost its object.
    if (node->started && !node->disabled) Guarded([&] { Apply(*node, 0); });
    return;
  }
  // Latest first, so what the earliest items started from is what remains.
  for (size_t i = node->items.size(); i-- > 0;) {
    tween_detail::TimelineItem& item = node->items[i];
    if (item.child)
      Rewind(item.child);
    else
      item.fired = false;
  }
}

void TweenSystem::RestartRoot(Node& node, NodeRef ref) {
  node.paused = false;
  node.restartRequested = false;
  node.completeRequested = false;
  Rewind(ref);
}

// Ends a node and, for a sequence, the children nested in it. The slot is released when the
// outermost Scope closes; a ref that is already retired fails the Find, so it is not queued twice.
void TweenSystem::Retire(NodeRef ref) {
  Node* node = Find(ref);
  if (!node) return;
  if (ref.sequence)
    for (const tween_detail::TimelineItem& item : node->items)
      if (item.child) Retire(item.child);
  PoolOf(ref).Retire(ref.index);
  retired_.push_back(ref);
}

}  // namespace engine
