/*
 * Tests shake and punch scales, partly through a tween system and partly on ShakePath itself. The
 * random course must depend on the seed alone, stay within its strength and return exactly to the
 * starting scale. The ShakePath tests sample offsets at chosen times, which lets them check
 * angles, fading and going back in time without stepping frames.
 */
#include "engine/tween/shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

float Length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The combo display's shake: 0.5 s, strength 0.5, vibrato 10, randomness 90, fading out.
std::vector<Vec3> ComboShakeTrace(uint64_t seed) {
  // A new world and system per call, so two traces have nothing but the seed in common.
  World world;
  TweenSystem tweens(world, seed);
  GameObject& combo = world.CreateObject("Combo");
  tweens.ShakeScale(combo, 0.5f, {0.5f, 0.5f, 0.5f}, 10, 90, true);
  std::vector<Vec3> trace;
  // 40 frames of 1/60 s last about 0.67 s, longer than the 0.5 s shake, so the last sample is
  // taken at rest.
  for (int i = 0; i < 40; ++i) {
    world.Tick(1.0 / 60);
    trace.push_back(combo.localScale());
  }
  return trace;
}

TEST(ShakeScale, IsTheSameForASeedAndDiffersAcrossSeeds) {
  EXPECT_EQ(ComboShakeTrace(7), ComboShakeTrace(7));
  EXPECT_NE(ComboShakeTrace(7), ComboShakeTrace(8));
}

TEST(ShakeScale, StaysWithinItsStrengthAndEndsExactlyAtRest) {
  const std::vector<Vec3> trace = ComboShakeTrace(3);
  bool moved = false;
  // Leaves out the last sample, which is compared exactly below.
  for (size_t i = 0; i + 1 < trace.size(); ++i) {
    const Vec3 offset = trace[i] - Vec3::One();
    EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-5f);
    moved = moved || Length(offset) > 0.05f;
  }
  // Without this, a shake that did nothing would pass the limits above.
  EXPECT_TRUE(moved);
  EXPECT_EQ(trace.back(), Vec3::One());
}

TEST_F(TweenTest, CompletingARunningShakeRestoresTheScale) {
  // A scale other than 1 shows that the shake returns to where it started and not to a fixed
  // value.
  tile_.SetLocalScale({2, 2, 2});
  const Sequence shake =
      tweens_.NewSequence().Append(tweens_.ShakeScale(tile_, 0.5f, {0.5f, 0.5f, 0.5f}));
  Step();
  EXPECT_NE(tile_.localScale(), (Vec3{2, 2, 2}));
  shake.Complete();
  EXPECT_EQ(tile_.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ReseedingRepeatsTheShake) {
  auto run = [&] {
    tweens_.SetRandomSeed(99);
    tile_.SetLocalScale(Vec3::One());
    tweens_.ShakeScale(tile_, 0.5f, {1, 1, 1});
    Step();
    const Vec3 sample = tile_.localScale();
    // Five steps in all, 0.625 s, let the shake finish before the next run starts on the same
    // tile.
    Step(4);
    return sample;
  };
  EXPECT_EQ(run(), run());
}

TEST(ShakeOffset, WaypointsTurnAwayWithinTheRandomnessAndFadeOut) {
  // Vibrato 4 over 1 s: four offsets at 0.2, 0.4, 0.6 and 0.8 between rest at 0 and 1.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    ShakePath path({1, {1, 1, 1}, 4, 90, true, seed});
    std::vector<Vec3> points;
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) points.push_back(path.OffsetAt(t));
    // Fading shortens the waypoints evenly: 1, 0.75, 0.5 and 0.25.
    for (size_t i = 0; i < points.size(); ++i)
      EXPECT_NEAR(Length(points[i]), 1 - 0.25f * static_cast<float>(i), 1e-4f);
    for (size_t i = 0; i + 1 < points.size(); ++i)
      EXPECT_LE(Dot(points[i], points[i + 1]), 1e-4f);  // at most 90 degrees off the opposite
    // Walking back draws the same waypoints again.
    ExpectNear(path.OffsetAt(0.2f), points[0]);
    // 0.5 lies midway between the waypoints at 0.4 and 0.6, so the offset is the mean of the two.
    ExpectNear(path.OffsetAt(0.5f), Lerp(points[1], points[2], 0.5f));

    // With randomness 0 and no fading, successive waypoints are exact opposites of equal length.
    ShakePath strict({1, {1, 1, 1}, 4, 0, false, seed});
    const Vec3 first = strict.OffsetAt(0.2f);
    ExpectNear(strict.OffsetAt(0.4f), first * -1);  // a strict back and forth
    ExpectNear(strict.OffsetAt(0.6f), first);
  }
}

TEST(PunchScale, SpringsTowardThePunchAndBackToRest) {
  // The currency bar's punch: (0.05, 0.05, 0) over 0.2 s, vibrato 1, elasticity 0.1.
  World world;
  TweenSystem tweens(world);
  GameObject& bar = world.CreateObject("TopBg");
  const Tween punch = tweens.PunchScale(bar, {0.05f, 0.05f, 0}, 0.2f, 1, 0.1f);
  float highest = 1;
  float lowest = 1;
  // Twelve frames of 1/60 s make up the whole 0.2 s.
  for (int i = 0; i < 12; ++i) {
    world.Tick(1.0 / 60);
    highest = std::max(highest, bar.localScale().x);
    lowest = std::min(lowest, bar.localScale().x);
    // The punch has no z part, so that axis must stay untouched.
    EXPECT_EQ(bar.localScale().z, 1.0f);
  }
  // Sampled once per frame, so the true peak may fall between two samples.
  EXPECT_NEAR(highest, 1.05f, 0.005f);
  EXPECT_LT(lowest, 1.0f);            // one small swing back
  // 0.1 x 0.05 is 0.005; the other 0.0001 allows for rounding.
  EXPECT_GT(lowest, 1.0f - 0.0051f);  // of at most elasticity x punch
  EXPECT_EQ(bar.localScale(), Vec3::One());
  EXPECT_FALSE(punch.IsActive());
}

}  // namespace
}  // namespace engine
