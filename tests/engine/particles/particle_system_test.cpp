/*
 * Steps a ParticleSystem through simulated time and checks emission, lifetime, playback control,
 * drawing and allocations. The fixture owns the world and the stepper that advances it, and
 * Sparks() supplies settings whose numbers the expected counts are worked out from. A fixed seed
 * makes each run repeatable, so positions can be compared exactly.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

// A burst of 4, then 20 particles a second for one second, each living 0.5 to 1.5 seconds.
// Changing these values changes the counts and step lengths the tests rely on.
ParticleSettings Sparks(uint64_t seed = 7) {
  ParticleSettings s;
  s.maxParticles = 32;
  s.duration = 1;
  s.emissionRate = 20;
  s.burstCount = 4;
  s.minLifetime = 0.5f;
  s.maxLifetime = 1.5f;
  s.minSpeed = 1;
  s.maxSpeed = 3;
  s.gravity = 9.8f;
  s.seed = seed;
  return s;
}

class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem& Add(GameObject& object, const ParticleSettings& settings) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.SetSettings(settings);
    return system;
  }
  std::vector<Vec2> Positions(const ParticleSystem& s) const {
    std::vector<Vec2> out;
    for (size_t i = 0; i < s.particleCount(); ++i) out.push_back(s.particle(i).position);
    return out;
  }

  World world_;
  // Holds on to world_, so it must be declared after it.
  SteppedFrames frames_{world_};
};

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  auto& a = Add(world_.CreateObject("A"), Sparks(7));
  auto& b = Add(world_.CreateObject("B"), Sparks(7));
  auto& c = Add(world_.CreateObject("C"), Sparks(8));
  a.Play();
  b.Play();
  c.Play();
  // 12 frames of 1/30 are 0.4 seconds: the burst of 4 plus about 8 more, and none has reached the
  // shortest life of 0.5.
  frames_.Step(1.0 / 30, 12);
  ASSERT_GT(a.particleCount(), 4u);
  EXPECT_EQ(Positions(a), Positions(b));
  EXPECT_NE(Positions(a), Positions(c));

  // Playing again from stopped replays the same particles.
  const std::vector<Vec2> first = Positions(a);
  a.Stop();
  a.Clear();
  a.Play();
  frames_.Step(1.0 / 30, 12);
  EXPECT_EQ(Positions(a), first);
}

TEST_F(ParticleTest, EmitsBurstThenRateAndEndsANonLoopingCycle) {
  auto& s = Add(world_.CreateObject("S"), Sparks());
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_EQ(s.particleCount(), 4u);  // the burst
  // 0.25 seconds at 20 a second add 5 particles, and none is old enough to die.
  frames_.Step(0.25);
  EXPECT_EQ(s.particleCount(), 4u + 5u);
  // Brings the total to the duration of 1 second, which ends the cycle.
  frames_.Step(0.75);
  EXPECT_FALSE(s.isPlaying());
  // Longer than the maximum life of 1.5 seconds, so even a particle born at the very end is gone.
  frames_.Step(2.0);  // the last particles outlive the cycle, then die
  EXPECT_EQ(s.particleCount(), 0u);
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndClearRemovesThem) {
  ParticleSettings settings = Sparks();
  settings.looping = true;
  auto& s = Add(world_.CreateObject("S"), settings);
  s.Play();
  frames_.Step(0.1, 3);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  const size_t left = s.particleCount();
  EXPECT_GT(left, 0u);
  // Only 0.4 seconds have passed in all, less than the shortest life, so particles must remain.
  frames_.Step(0.1);
  EXPECT_LE(s.particleCount(), left);  // nothing new
  EXPECT_GT(s.particleCount(), 0u);
  s.Clear();
  EXPECT_EQ(s.particleCount(), 0u);
}

TEST_F(ParticleTest, PoolCapsTheParticlesAndGravityPullsDown) {
  ParticleSettings settings = Sparks();
  // Smaller than the burst of 4, so the pool is full from the start; lives of 10 seconds keep it
  // full.
  settings.maxParticles = 3;
  settings.spreadDegrees = 0;  // straight up
  settings.minSpeed = settings.maxSpeed = 5;
  settings.minLifetime = settings.maxLifetime = 10;
  auto& s = Add(world_.CreateObject("S"), settings);
  s.Play();
  EXPECT_EQ(s.particleCount(), 3u);
  frames_.Step(0.25, 4);
  EXPECT_EQ(s.particleCount(), 3u);
  EXPECT_NEAR(s.particle(0).position.x, 0, 1e-4f);
  // After 1 second the speed should be near 5 - 9.8 = -4.8; the bound of about -3.8 leaves room
  // for how the steps are integrated.
  EXPECT_LT(s.particle(0).velocity.y, 5 - 9.8f * 0.9f);
}

TEST_F(ParticleTest, ChildrenFollowPlayStopAndClearUnlessTold) {
  GameObject& parent = world_.CreateObject("ParticleSystem_money_3");
  GameObject& child = world_.CreateObject("Glow", &parent);
  GameObject& grandchild = world_.CreateObject("Dust", &child);
  auto& p = Add(parent, Sparks(1));
  auto& c = Add(child, Sparks(2));
  auto& g = Add(grandchild, Sparks(3));

  p.Play(false);
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FALSE(c.isPlaying());
  // The parent is already playing, yet the call must still reach the child and grandchild.
  p.Play();
  EXPECT_TRUE(c.isPlaying());
  EXPECT_TRUE(g.isPlaying());
  p.Stop(false);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(g.isPlaying());
  // Likewise, a parent that has already stopped must still pass the stop down.
  p.Stop();
  EXPECT_FALSE(g.isPlaying());
  p.Clear();
  EXPECT_EQ(c.particleCount() + g.particleCount(), 0u);
}

TEST_F(ParticleTest, DrawsOneTintedQuadPerParticleThroughTheRenderSystem) {
  SoftwareRenderer renderer(720, 1280);
  RenderSystem render(world_, renderer);
  GameObject& cameraObject = world_.CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  GameObject& emitter = world_.CreateObject("Emitter");
  ParticleSettings settings = Sparks();
  // With no speed, gravity or further emission, the four burst particles stay on the emitter and
  // give exactly four quads.
  settings.minSpeed = settings.maxSpeed = 0;
  settings.gravity = 0;
  settings.emissionRate = 0;
  settings.startSize = 1;
  settings.endSize = 0;
  settings.color = {1, 0, 0, 1};
  auto& s = Add(emitter, settings);
  // Registered with the render system when enabled.
  emitter.SetActive(false);
  emitter.SetActive(true);
  s.Play();
  // Lives run from 0.5 to 1.5 seconds, so each particle is between a sixth and a half through its
  // life: smaller than at birth, but not gone.
  frames_.Step(0.25);
  ASSERT_EQ(render.drawList().size(), 4u);
  const DrawQuad& quad = render.drawList().sorted(0);
  EXPECT_EQ(quad.tint, (Color{1, 0, 0, 1}));
  // Centred on the screen; the edge shrinks from 1 world unit (128 px) over each life.
  const float width = quad.corners[1].x - quad.corners[0].x;
  EXPECT_GT(width, 0);
  EXPECT_LT(width, 128);
  // Half of the 720 by 1280 target is (360, 640).
  EXPECT_NEAR((quad.corners[0].x + quad.corners[1].x) / 2, 360, 1e-3f);
  EXPECT_NEAR((quad.corners[0].y + quad.corners[3].y) / 2, 640, 1e-3f);
}

TEST_F(ParticleTest, ARunningSystemDoesNotAllocatePerFrame) {
  ParticleSettings settings = Sparks();
  settings.looping = true;
  auto& s = Add(world_.CreateObject("S"), settings);
  s.Play();
  // One second of warm-up lets buffers reach their working size; the counter is created only
  // afterwards and covers the next 120 frames.
  frames_.Step(1.0 / 60, 60);
  testing::AllocationCounter allocations;
  frames_.Step(1.0 / 60, 120);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GT(s.particleCount(), 0u);
}

}  // namespace
}  // namespace engine
