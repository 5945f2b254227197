#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/fade_target.h"
#include "engine/tween/tween_system.h"

namespace engine {

// A world with a tween system, stepped by hand in frames of 0.125 s (exact in binary, so
// frame sums land on the times the tests name).
class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;

  void Step(int frames = 1) { frames_.Step(kFrame, frames); }
  // A callback that appends `label` to the trace.
  std::function<void()> Mark(std::string label) {
    return [this, label] { trace_.push_back(label); };
  }

  World world_;
  TweenSystem tweens_{world_, 42};
  SteppedFrames frames_{world_};
  GameObject& tile_ = world_.CreateObject("Tile");
  std::vector<std::string> trace_;
};

// A component with an opacity, as sprites and images have.
class Fadeable : public Component, public FadeTarget {
 public:
  float alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }

 private:
  float alpha_ = 1;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine
