/*
 * Covers how tweens end when their target object is singled out: through KillTweensOf, with and
 * without completion, and through destruction of the object. Both routes must reach tweens nested
 * in a sequence while the rest of that sequence plays on. The callbacks append labels to the
 * fixture's trace, so a test can tell a silent end from a completed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Runs its tests twice, with the parameter passed on as the `complete` argument of KillTweensOf.
class KillByTarget : public TweenTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool complete() const { return GetParam(); }
  GameObject& other_ = world_.CreateObject("Other");
};

TEST_P(KillByTarget, KillsOnlyThatObjectsTweens) {
  tweens_.Scale(tile_, 2, 1).SetEase(Ease::Linear).OnComplete(Mark("scale"));
  tweens_.LocalMove(tile_, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Mark("move"));
  const Tween others = tweens_.Scale(other_, 3, 1).OnComplete(Mark("other"));
  Step(4);

  // The count covers the two tweens on tile_ and leaves out the one on other_.
  EXPECT_EQ(tweens_.KillTweensOf(tile_, complete()), 2);
  if (complete()) {
    EXPECT_EQ(trace_, (Trace{"scale", "move"}));
    EXPECT_EQ(tile_.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(tile_.localPosition(), (Vec3{4, 0, 0}));
  } else {
    EXPECT_TRUE(trace_.empty());
    // Stopped at 0.5 s of 1 s, halfway from 1 to 2.
    ExpectNear(tile_.localScale(), {1.5f, 1.5f, 1.5f});
  }
  EXPECT_TRUE(others.IsActive());
  Step(4);
  EXPECT_EQ(trace_.back(), "other");
  EXPECT_EQ(tweens_.KillTweensOf(tile_, complete()), 0);
}

TEST_P(KillByTarget, ANestedTweenStopsInPlaceAndItsSequenceGoesOn) {
  const Sequence s =
      tweens_.NewSequence()
          .Append(tweens_.Scale(tile_, 2, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("tile")))
          .Insert(0, tweens_.LocalMove(other_, {1, 0, 0}, 1).OnComplete(Mark("other")))
          .OnComplete(Mark("sequence"));
  Step(2);
  EXPECT_EQ(tweens_.KillTweensOf(tile_, complete()), 1);
  // The nested scale is at 0.25 s of its 0.5 s, so a plain kill leaves it at 1.5 and a completing
  // one moves it to 2.
  EXPECT_EQ(tile_.localScale().x, complete() ? 2.0f : 1.5f);
  // By now a tween still running would have reached 2, which is what the 1.5 in the plain case
  // rules out.
  Step(2);
  EXPECT_EQ(tile_.localScale().x, complete() ? 2.0f : 1.5f);  // no longer driven
  Step(4);
  if (complete())
    EXPECT_EQ(trace_, (Trace{"tile", "other", "sequence"}));
  else
    EXPECT_EQ(trace_, (Trace{"other", "sequence"}));
  EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(CompleteOrNot, KillByTarget, ::testing::Bool());

TEST_F(TweenTest, KillByTargetLeavesTweensMadeByItsCallbacksAlone) {
  // The callback starts a new tween on the very object being killed. It must be neither counted
  // nor stopped, or the call could chase tweens made by its own callbacks.
  tweens_.Scale(tile_, 2, 1).OnComplete([&] { tweens_.Scale(tile_, 0, 0.25f); });
  EXPECT_EQ(tweens_.KillTweensOf(tile_, true), 1);
  EXPECT_EQ(tweens_.activeTweenCount(), 1);
  Step(2);
  EXPECT_EQ(tile_.localScale(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
  GameObject& other = world_.CreateObject("Other");
  float shown = 0;
  const Tween own = tweens_.Scale(tile_, 2, 1).OnComplete(Mark("own"));
  // A value tween tied to the object: its callback must never run once the object is gone.
  const Tween roll =
      tweens_.Value(0, 10, 1, [&](double v) { shown = static_cast<float>(v); }).SetTarget(tile_);
  const Sequence tied =
      tweens_.NewSequence().AppendInterval(1).SetTarget(tile_).OnComplete(Mark("tied"));
  const Sequence shared =
      tweens_.NewSequence()
          .Append(tweens_.LocalMove(tile_, {1, 0, 0}, 1).OnComplete(Mark("nested")))
          .Insert(0, tweens_.Scale(other, 3, 1))
          .OnComplete(Mark("shared"));
  Step(2);
  world_.Destroy(tile_);
  // Destroy is deferred, so the tweens may still run in this frame; `shown` is therefore sampled
  // after it.
  Step();  // destroyed at the end of this frame
  const float shownAtDestroy = shown;
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(roll.IsActive());
  EXPECT_FALSE(tied.IsActive());
  EXPECT_TRUE(shared.IsActive());
  Step(8);
  EXPECT_EQ(shown, shownAtDestroy);
  // The nested tween went without its label, yet the sequence still reached its own completion.
  EXPECT_EQ(trace_, Trace{"shared"});
  EXPECT_EQ(other.localScale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, DestroyingTheTargetFromItsOwnCallbackIsSafe) {
  // The target disappears in the middle of its own tween's first step. The ten steps outlast the 1
  // s duration, so a tween that survived would have left "done" in the trace.
  tweens_.Scale(tile_, 2, 1)
      .OnUpdate([&] { world_.DestroyImmediate(tile_); })
      .OnComplete(Mark("done"));
  Step(10);
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(tweens_.activeTweenCount(), 0);
}

}  // namespace
}  // namespace engine
