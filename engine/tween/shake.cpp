/*
 * Computes offsets around rest by moving between waypoints over equal slices of progress. A shake
 * draws its waypoints in order from a seeded generator and remembers just the latest two, so its
 * calls share state and work best with rising progress. A punch keeps no state and works out the
 * two waypoints it needs on each call.
 */
#include "engine/tween/shake.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * 3.14159265358979323846f;

float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Normalized(Vec3 v) {
  const float length = std::sqrt(Dot(v, v));
  // A vector this short has no usable direction, so the X axis replaces it and the division by
  // zero is avoided.
  return length > 1e-6f ? v * (1 / length) : Vec3{1, 0, 0};
}

Vec3 PerAxis(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, kTwoPi);
  // The radius of the unit sphere's circle at height z: 0.6 gives 0.8. The max keeps rounding from
  // passing a negative number to the root.
  const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// A direction at most `maxDegrees` away from the opposite of `previous`.
Vec3 NextDirection(Random& random, Vec3 previous, float maxDegrees) {
  const Vec3 opposite = previous * -1;
  const Vec3 any = RandomDirection(random);
  // Removing the part along the opposite direction leaves a vector at right angles to it, which
  // the cosine and sine mix below needs to turn by the drawn angle.
  Vec3 across = any - opposite * Dot(any, opposite);
  // Nearly parallel vectors leave almost nothing, so a perpendicular in the XY plane is used. If
  // that is zero too, Normalized falls back to X.
  if (Dot(across, across) < 1e-8f) across = {opposite.y, -opposite.x, 0};
  across = Normalized(across);
  const float angle = random.Range(0.0f, maxDegrees) * kDegToRad;
  return Normalized(opposite * std::cos(angle) + across * std::sin(angle));
}

// Splits progress over `segments` equal pieces: the piece index and the progress inside it.
void Locate(float t, int segments, int& index, float& inside) {
  const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
  // With 4 segments, t = 0.6 scales to 2.4: piece 2, 0.4 inside. At t = 1 the min keeps the index
  // on the last piece.
  index = std::min(static_cast<int>(scaled), segments - 1);
  inside = scaled - static_cast<float>(index);
}

}  // namespace

// Ten vibrations per second over 0.5 s make 5 waypoints.
ShakePath::ShakePath(const ShakeShape& shape)
    : shape_(shape),
      points_(std::max(
          1, static_cast<int>(std::lround(static_cast<double>(shape.vibrato) * shape.seconds)))),
      random_(shape.seed) {
  shape_.randomness = std::clamp(shape.randomness, 0.0f, 180.0f);
}

void ShakePath::Rewind() {
  random_.Seed(shape_.seed);
  reached_ = 0;
  direction_ = previous_ = current_ = {};
}

void ShakePath::DrawNext() {
  ++reached_;
  direction_ = reached_ == 1 ? RandomDirection(random_)
                             : NextDirection(random_, direction_, shape_.randomness);
  // With 5 waypoints the fade runs 1, 0.8, 0.6, 0.4, 0.2, so the first offset has full strength.
  const float fade = shape_.fadeOut
                         ? static_cast<float>(points_ + 1 - reached_) / static_cast<float>(points_)
                         : 1.0f;
  previous_ = current_;
  current_ = PerAxis(direction_, shape_.strength) * fade;
}

Vec3 ShakePath::OffsetAt(float t) {
  if (t <= 0 || t >= 1) return {};
  int index;
  float inside;
  Locate(t, points_ + 1, index, inside);
  // Segment `index` runs from waypoint `index` to waypoint `index + 1`; the last one ends at
  // the rest after waypoint `points_`.
  const int needed = std::min(index + 1, points_);
  // Older waypoints are forgotten, so going back means drawing again from the seed.
  if (reached_ > needed) Rewind();
  while (reached_ < needed) DrawNext();
  if (index == points_) return Lerp(current_, Vec3{}, inside);
  return Lerp(previous_, current_, inside);
}

Vec3 PunchOffset(const PunchShape& shape, float t) {
  if (t <= 0 || t >= 1) return {};
  const int swings = std::max(0, shape.vibrato);
  const float elasticity = std::clamp(shape.elasticity, 0.0f, 1.0f);
  // Waypoints: rest, the punch, the swings, rest.
  auto waypoint = [&](int i) -> Vec3 {
    if (i == 0 || i == swings + 2) return {};
    if (i == 1) return shape.punch;
    const int swing = i - 1;
    // Two swings at elasticity 1 give the waypoints rest, punch, -2/3 punch, +1/3 punch, rest.
    const float sign = swing % 2 == 1 ? -1.0f : 1.0f;
    const float decay = 1 - static_cast<float>(swing) / static_cast<float>(swings + 1);
    return shape.punch * (sign * elasticity * decay);
  };
  int index;
  float inside;
  Locate(t, swings + 2, index, inside);
  // Smooth turns at each waypoint, like a spring.
  const float smooth = (1 - std::cos(inside * kTwoPi / 2)) / 2;
  return Lerp(waypoint(index), waypoint(index + 1), smooth);
}

}  // namespace engine
