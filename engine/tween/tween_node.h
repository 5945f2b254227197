#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tween/ease.h"
#include "engine/tween/shake.h"
#include "engine/tween/tween_options.h"

namespace engine {

class GameObject;

// The tween system's own storage; game code sees only the Tween and Sequence handles.
namespace tween_detail {

// What a tween drives.
enum class Property : uint8_t {
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  Scale,
  Fade,
  Float,  // through a getter and a setter
  Value,  // from a given start, reported to a callback
  ShakeScale,
  PunchScale,
};

// Names a node of one pool; generation 0 names nothing.
struct NodeRef {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool sequence = false;
  explicit operator bool() const { return generation != 0; }
};

// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct TimelineItem {
  double at = 0;  // seconds into the sequence (after its delay)
  NodeRef child;  // empty for a callback
  std::function<void()> callback;
  bool fired = false;
};

inline constexpr double kForever = std::numeric_limits<double>::infinity();
// Times closer than this are the same moment: sums of frame steps never land exactly.
inline constexpr double kTimeEpsilon = 1e-7;

// A tween or a sequence. Nodes live in chunks that never move, so a node stays addressable
// while callbacks create further nodes.
struct Node {
  // Identity.
  uint32_t generation = 1;
  bool live = false;
  uint64_t birth = 0;  // creation order, so a sweep can leave nodes made during it alone
  NodeRef parent;      // the sequence that holds this node, if any
  GameObject* target = nullptr;

  // Playback.
  double delay = 0;
  double time = 0;  // seconds played, delay included
  bool started = false;
  bool completed = false;
  bool paused = false;
  bool unscaled = false;
  bool disabled = false;  // nested and stopped by its target: keeps its place, does nothing
  bool busy = false;      // a root being stepped right now
  bool completeRequested = false;
  bool restartRequested = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // Tween.
  Property property = Property::Value;
  Ease ease = Ease::Linear;
  RotateMode rotateMode = RotateMode::Shortest;
  double duration = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Vec3 from, to, span;  // span: the way from `from` to `to` (differs for shortest rotations)
  double valueFrom = 0, valueTo = 0;
  std::function<float()> getter;
  std::function<void(float)> setter;
  std::function<void(double)> onValue;
  ShakePath shake;
  PunchShape punch;

  // Sequence.
  std::vector<TimelineItem> items;  // ordered by `at`, ties in insertion order
  double length = 0;                // timeline seconds, delay excluded
  double lastAt = 0;                // where the last item went, for Join
};

// Seconds from the start (delay included) to the end; kForever for endless loops.
inline double FullDuration(const Node& node, bool sequence) {
  if (sequence) return node.delay + node.length;
  if (node.loops < 0) return kForever;
  return node.delay + node.duration * node.loops;
}

}  // namespace tween_detail
}  // namespace engine
