#pragma once

#include <cstdint>

#include "engine/math/vec.h"
#include "engine/random/random.h"

namespace engine {

// The motion of a shake: from rest through `vibrato` x `seconds` (at least one) random offsets
// back to rest. Each offset turns away from the previous one by at most `randomness` degrees
// off the opposite direction (0: a strict back and forth, 180: any direction), scaled per axis
// by `strength` and, with `fadeOut`, shrinking linearly toward the end.
struct ShakeShape {
  float seconds = 1;
  Vec3 strength;
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
  uint64_t seed = 0;  // picks the directions: the same seed gives the same shake
};

// The motion of a punch: out to `punch`, then `vibrato` swings back and forth around rest, each
// `elasticity` (0..1) times the punch and smaller than the one before, and back to rest.
struct PunchShape {
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;
};

// The walk of one shake. Waypoints are drawn from the seed one after another as the shake
// moves on, so a step costs the same at any length; going back (a restart) draws them again.
class ShakePath {
 public:
  ShakePath() : ShakePath(ShakeShape{}) {}
  explicit ShakePath(const ShakeShape& shape);

  // The offset from rest at linear progress `t` in [0, 1]; exactly zero at 0 and at 1.
  Vec3 OffsetAt(float t);

 private:
  void Rewind();
  void DrawNext();

  ShakeShape shape_;
  int points_;
  Random random_;
  int reached_ = 0;  // waypoints drawn so far; 0 is the rest at the start
  Vec3 direction_;
  Vec3 previous_, current_;  // waypoints reached_ - 1 and reached_
};

// The offset of a punch from rest at linear progress `t` in [0, 1]; exactly zero at 0 and 1.
Vec3 PunchOffset(const PunchShape& shape, float t);

}  // namespace engine
