/*
 * Tests single tweens from start to end: which value they drive, when they read their start, and
 * how ease, delay, loops, pause and time scale change their course. Most tests use linear ease and
 * frames of 0.125 s, so the expected value at a given step can be worked out by hand. The rest
 * deal with handles and callbacks: a handle must go inactive once its tween or system is gone, and
 * a callback may throw, replace itself or start new tweens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// One kind of object tween: how to start it and what it drives.
struct PropertyCase {
  // Becomes part of the test's name through PropertyName, so it has to be unique and made of
  // letters, digits or underscores.
  const char* name;
  std::function<Tween(TweenSystem&, GameObject&, Vec3, float)> make;
  // Must read the same property that `make` drives, in the same space, world or local.
  std::function<Vec3(const GameObject&)> read;
};

class ObjectTweens : public TweenTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(ObjectTweens, RunFromTheCurrentValueToTheTargetAndLandExactly) {
  const PropertyCase& c = GetParam();
  // A parent offsets and scales the world transform, so world and local tweens differ.
  GameObject& parent = world_.CreateObject("Parent");
  parent.SetLocalPosition({100, 0, 0});
  tile_.SetParent(&parent, false);

  // Read after parenting, so the world cases start from the parent's offset and the local ones do
  // not.
  const Vec3 start = c.read(tile_);
  // A different change on each axis reveals swapped axes. The changes stay small enough for
  // rotations to take the direct way.
  const Vec3 target{start.x + 10, start.y - 20, start.z + 30};
  c.make(tweens_, tile_, target, 1).SetEase(Ease::Linear);
  Step(4);  // 0.5 s
  ExpectNear(c.read(tile_), Lerp(start, target, 0.5f));
  Step(4);
  EXPECT_EQ(c.read(tile_), target);
}

const PropertyCase kPropertyCases[] = {
    {"Move", [](TweenSystem& t, GameObject& o, Vec3 to, float s) { return t.Move(o, to, s); },
     [](const GameObject& o) { return o.position(); }},
    {"LocalMove",
     [](TweenSystem& t, GameObject& o, Vec3 to, float s) { return t.LocalMove(o, to, s); },
     [](const GameObject& o) { return o.localPosition(); }},
    {"Scale", [](TweenSystem& t, GameObject& o, Vec3 to, float s) { return t.Scale(o, to, s); },
     [](const GameObject& o) { return o.localScale(); }},
    {"Rotate", [](TweenSystem& t, GameObject& o, Vec3 to, float s) { return t.Rotate(o, to, s); },
     [](const GameObject& o) { return o.eulerAngles(); }},
    {"LocalRotate",
     [](TweenSystem& t, GameObject& o, Vec3 to, float s) { return t.LocalRotate(o, to, s); },
     [](const GameObject& o) { return o.localEulerAngles(); }},
};

// GoogleTest calls this for the suffix of each test name, in place of a plain index.
std::string PropertyName(const ::testing::TestParamInfo<PropertyCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Properties, ObjectTweens, ::testing::ValuesIn(kPropertyCases),
                         PropertyName);

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
  tweens_.LocalMove(tile_, {1, 0, 0}, 1);
  Step(4);
  // OutQuad at half time: 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.75f);

  tweens_.SetDefaultEase(Ease::Linear);
  // A second object keeps the first tween, which is still running, out of the next check.
  GameObject& other = world_.CreateObject("Other");
  tweens_.LocalMove(other, {1, 0, 0}, 1);
  Step(4);
  EXPECT_FLOAT_EQ(other.localPosition().x, 0.5f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  tweens_.Scale(tile_, 2, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(2);
  tile_.SetLocalScale({0, 0, 0});  // changed while the tween waits
  Step(2);                         // the tween starts at 0.5 s from scale 0
  Step(4);
  // 0.5 s into the tween it is halfway from 0 to 2. A start value taken at creation would give 1.5
  // instead.
  ExpectNear(tile_.localScale(), {1, 1, 1});
  Step(4);
  EXPECT_EQ(tile_.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ShortestRotationWrapsWhileBeyond360TurnsAllTheWay) {
  tile_.SetLocalEulerAngles({0, 0, 350});
  tweens_.LocalRotate(tile_, {0, 0, 10}, 1).SetEase(Ease::Linear);
  Step(4);
  // The way from 350 to 10 is 20 degrees forward, so the midpoint is 360. Angles are not wrapped
  // during play, but the tween ends on the 10 that was asked for.
  EXPECT_FLOAT_EQ(tile_.localEulerAngles().z, 360);  // through 360, not back through 180
  Step(4);
  EXPECT_FLOAT_EQ(tile_.localEulerAngles().z, 10);

  GameObject& wheel = world_.CreateObject("Wheel");
  tweens_.Rotate(wheel, {0, 0, 1080 + 90}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
  Step(4);
  // Half of 1170. The shortest way would have dropped the three full turns.
  EXPECT_FLOAT_EQ(wheel.eulerAngles().z, 585);
  Step(4);
  EXPECT_FLOAT_EQ(wheel.eulerAngles().z, 1170);
}

TEST_F(TweenTest, FadeDrivesTheObjectsFadeTarget) {
  Fadeable& sprite = tile_.AddComponent<Fadeable>();
  tweens_.Fade(tile_, 0, 0.5f).SetEase(Ease::Linear);
  Step(2);
  EXPECT_FLOAT_EQ(sprite.alpha(), 0.5f);
  Step(2);
  EXPECT_EQ(sprite.alpha(), 0.0f);
}

TEST_F(TweenTest, FadeOnAnObjectWithNothingToFadeGivesAnEmptyHandle) {
  ScopedLogCapture log;
  const Tween fade = tweens_.Fade(tile_, 0, 1);
  EXPECT_FALSE(fade.IsActive());
  // The warning names the object, so the failed call can be traced.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tile"));
}

TEST_F(TweenTest, FadeSurvivesItsComponentBeingRemoved) {
  Fadeable& sprite = tile_.AddComponent<Fadeable>();
  const Tween fade = tweens_.Fade(tile_, 0, 1);
  Step();
  // Takes away what the running tween writes to. The tween must cope with that on its next step.
  tile_.RemoveComponent(sprite);
  // Nine steps in all outlast the 1 s fade, so the check holds whether the tween stops early or
  // runs out.
  Step(8);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, FloatTweenReadsItsStartThroughTheGetter) {
  float fill = 0.25f;
  tweens_.Float([&] { return fill; }, [&](float v) { fill = v; }, 1, 1).SetEase(Ease::Linear);
  Step(4);
  // Halfway from 0.25 to 1.
  EXPECT_FLOAT_EQ(fill, 0.625f);
  Step(4);
  EXPECT_EQ(fill, 1.0f);
}

TEST_F(TweenTest, ValueTweenReportsEveryStepAndEndsOnTheExactValue) {
  std::vector<double> seen;
  tweens_.Value(1.0, 1.5, 1, [&](double v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Step(8);
  // One call per step and none at creation. The fourth, at 0.5 s, reports 1.25.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_DOUBLE_EQ(seen[3], 1.25);
  EXPECT_EQ(seen.back(), 1.5);
}

TEST_F(TweenTest, OnUpdateRunsEachStepAndOnCompleteOnce) {
  int updates = 0;
  int completes = 0;
  const Tween t =
      tweens_.Scale(tile_, 2, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Step(10);
  // 0.5 s takes four steps, the last one included; the six steps after that add nothing.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartLoopsBeginEachRoundFromTheStart) {
  int completes = 0;
  tweens_.LocalMove(tile_, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] {
    ++completes;
  });
  Step(3);
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.75f);
  // Five steps make 0.625 s. The time beyond the first 0.5 s round is carried into the second,
  // which gives 0.125 / 0.5 = 0.25.
  Step(2);
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.25f);  // 0.125 s into the second round
  EXPECT_EQ(completes, 0);
  // OnComplete waits for the last round, at 1 s.
  Step(3);
  EXPECT_EQ(tile_.localPosition().x, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoForeverSwingsUntilCompletedAtTheEndOfItsRound) {
  // The chest pointer: from -250 to 250 and back, without end.
  tile_.SetLocalPosition({-250, 0, 0});
  const Tween pointer =
      tweens_.LocalMove(tile_, {250, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Step(8);
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 250);
  Step(4);
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0);  // halfway back
  Step(16);                                     // two more rounds there and back
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0);
  EXPECT_TRUE(pointer.IsActive());
  // After 28 steps, 3.5 s have passed and the fourth round is running. Even rounds go back, so
  // completing lands on -250 and not on the target of 250.
  pointer.Complete();  // the round under way (back toward -250) ends
  EXPECT_FLOAT_EQ(tile_.localPosition().x, -250);
  EXPECT_FALSE(pointer.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
  const Tween t = tweens_.LocalMove(tile_, {1, 0, 0}, 1).SetEase(Ease::Linear);
  Step(2);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Step(4);
  // The 0.5 s spent paused do not count, so play resumes from 0.25.
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.25f);
  t.Play();
  Step(2);
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.5f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
  GameObject& real = world_.CreateObject("Real");
  tweens_.LocalMove(tile_, {1, 0, 0}, 1).SetEase(Ease::Linear);
  tweens_.LocalMove(real, {1, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime();

  world_.SetTimeScale(0);
  // With time scale 0 the scaled tween gets no time, while the unscaled one still moves on by 0.25
  // s.
  Step(2);
  EXPECT_EQ(tile_.localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(real.localPosition().x, 0.25f);

  world_.SetTimeScale(2);
  Step(2);
  // 0.25 s at double speed brings the tile level with the other object, which needed 0.5 s.
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(real.localPosition().x, 0.5f);
}

TEST_F(TweenTest, TweensRunOnInactiveObjects) {
  tile_.SetActive(false);
  tweens_.Scale(tile_, 3, 0.5f);
  Step(4);
  EXPECT_EQ(tile_.localScale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstStep) {
  bool done = false;
  // With a duration of 0, progress cannot be worked out as elapsed time over duration.
  tweens_.Scale(tile_, 0, 0).OnComplete([&] { done = true; });
  Step();
  EXPECT_EQ(tile_.localScale(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsOnComplete) {
  bool done = false;
  const Tween t = tweens_.Scale(tile_, 2, 1).SetDelay(5).OnComplete([&] { done = true; });
  // Skips the 5 s delay as well and takes effect within the call, with no step needed.
  t.Complete();
  EXPECT_EQ(tile_.localScale(), (Vec3{2, 2, 2}));
  EXPECT_TRUE(done);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutOnCompleteUnlessAskedToComplete) {
  bool killedDone = false;
  const Tween killed = tweens_.LocalMove(tile_, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
    killedDone = true;
  });
  Step(4);
  killed.Kill();
  Step(4);
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.5f);
  EXPECT_FALSE(killedDone);

  bool completedDone = false;
  // Killed before its first step, and it still lands on the end value.
  tweens_.LocalMove(tile_, {3, 0, 0}, 1).OnComplete([&] { completedDone = true; }).Kill(true);
  EXPECT_EQ(tile_.localPosition().x, 3.0f);
  EXPECT_TRUE(completedDone);
}

TEST_F(TweenTest, RestartRewindsToTheStartValue) {
  const Tween t = tweens_.LocalMove(tile_, {1, 0, 0}, 1).SetEase(Ease::Linear);
  Step(4);
  t.Restart();
  // The start value is back as soon as Restart returns, before the next step.
  EXPECT_EQ(tile_.localPosition().x, 0.0f);
  Step(2);
  EXPECT_FLOAT_EQ(tile_.localPosition().x, 0.25f);
}

TEST_F(TweenTest, StaleHandlesAnswerInactiveAndLeaveTheSlotsNextTweenAlone) {
  // Lasts one frame, so the next step ends it and frees its slot.
  const Tween old = tweens_.Scale(tile_, 2, 0.125);
  Step();
  ASSERT_FALSE(old.IsActive());

  // The freed slot goes to the next tween; the old handle must not reach it.
  bool done = false;
  const Tween fresh = tweens_.Scale(tile_, 4, 0.25).OnComplete([&] { done = true; });
  old.Kill();
  old.Complete();
  old.Pause();
  // If this reached the slot, it would replace the callback of `fresh` and fail during the steps
  // below.
  old.OnComplete([] { FAIL() << "stale handle reached a new tween"; });
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Step(2);
  EXPECT_TRUE(done);

  // A default handle, which was never tied to a tween, behaves like a stale one.
  const Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill();
}

TEST(TweenSystemLifetime, HandlesOutlivingTheirSystemAreInactive) {
  World world;
  GameObject& tile = world.CreateObject("Tile");
  // The handles are declared outside the block so that they outlive the system, while the world
  // lives on.
  Tween tween;
  Sequence sequence;
  {
    TweenSystem tweens(world);
    // The system registers itself with the world on construction and has to withdraw on
    // destruction.
    EXPECT_EQ(world.Service<TweenSystem>(), &tweens);
    tween = tweens.Scale(tile, 2, 1);
    sequence = tweens.NewSequence();
    EXPECT_TRUE(tween.IsActive());
  }
  EXPECT_EQ(world.Service<TweenSystem>(), nullptr);
  EXPECT_FALSE(tween.IsActive());
  tween.Kill();
  sequence.Complete();
  EXPECT_EQ(sequence.Duration(), 0.0f);
  // The world must no longer call into the destroyed system.
  world.Tick(0.1);
}

TEST_F(TweenTest, CallbackExceptionIsLoggedAndPlayGoesOn) {
  ScopedLogCapture log;
  GameObject& other = world_.CreateObject("Other");
  tweens_.Scale(tile_, 2, 0.125).OnComplete([] { throw std::runtime_error("boom"); });
  // Ends one step after the exception, which proves that later frames still play.
  tweens_.Scale(other, 2, 0.25);
  Step(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(other.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(tweens_.activeTweenCount(), 0);
}

TEST_F(TweenTest, CallbacksMayReplaceThemselvesAndStartNewTweens) {
  Tween t = tweens_.Scale(tile_, 2, 0.125);
  t.OnComplete([&] {
    // The new callback does not run, because this completion is already under way. The lambda has
    // to stay alive until it returns, as the lines below still use its captures.
    t.OnComplete(Mark("replaced"));  // replacing the running callback is safe
    tweens_.Scale(tile_, 5, 0.125).OnComplete(Mark("second"));
    trace_.push_back("first");
  });
  Step(3);
  EXPECT_EQ(trace_, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(tile_.localScale(), (Vec3{5, 5, 5}));
}

}  // namespace
}  // namespace engine
