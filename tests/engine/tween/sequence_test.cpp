/*
 * Exercises sequences: how Append, Join, Insert and callbacks place items on a timeline, and how
 * that timeline plays, completes, restarts and is killed. Tests build a sequence from tweens made
 * by the same system, step the world by hand and compare object values and the trace of labels.
 * The order of labels matters as much as their presence, since callbacks have to run in time order
 * even when one jump covers the whole timeline. Later tests cover refused items and callbacks that
 * act on the sequence they belong to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

TEST_F(TweenTest, AppendedTweensRunOneAfterAnotherEachFromWhereThePreviousEnded) {
  // A tile's pop-in: wait, overshoot to 1.2, settle at 1.
  tile_.SetLocalScale({0, 0, 0});
  // Recorded in the second tween's OnUpdate, so it can reach 1.2 only if the first tween landed on
  // its end value before the second took its start.
  float peak = 0;
  const Sequence pop = tweens_.NewSequence()
                           .AppendInterval(0.5f)
                           .Append(tweens_.Scale(tile_, 1.2f, 0.08f))
                           .Append(tweens_.Scale(tile_, 1, 0.05f).OnUpdate([&] {
                             peak = std::max(peak, tile_.localScale().x);
                           }))
                           .OnComplete(Mark("done"));
  EXPECT_FLOAT_EQ(pop.Duration(), 0.63f);

  // 30 frames of 1/60 s make 0.5 s, which is just the leading interval.
  frames_.Step(1.0 / 60, 30);
  EXPECT_EQ(tile_.localScale(), (Vec3{0, 0, 0}));
  // 38 frames in all come to about 0.633 s, just past the 0.63 s duration.
  frames_.Step(1.0 / 60, 8);
  EXPECT_EQ(tile_.localScale(), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(peak, 1.2f);  // the settle started exactly at the overshoot
  EXPECT_EQ(trace_, Trace{"done"});
  EXPECT_FALSE(pop.IsActive());
}

TEST_F(TweenTest, InsertedTweensStartAtTheirTimeAndRunTogether) {
  // A tray slot layout: at 0.1 s move, scale and turn the tile in 0.2 s.
  const Sequence layout =
      tweens_.NewSequence()
          .Insert(0.1f, tweens_.Move(tile_, {4, 2, 0}, 0.2f).SetEase(Ease::Linear))
          .Insert(0.1f, tweens_.Scale(tile_, 0.5f, 0.2f).SetEase(Ease::Linear))
          .Insert(0.1f, tweens_.Rotate(tile_, {0, 0, -90}, 0.2f))
          .OnComplete(Mark("tileMove"));
  // The end of the latest item: 0.1 + 0.2. The three items overlap, so their lengths do not add
  // up.
  EXPECT_FLOAT_EQ(layout.Duration(), 0.3f);
  frames_.Step(0.05, 2);
  EXPECT_EQ(tile_.position(), (Vec3{0, 0, 0}));
  // At 0.2 s the items are halfway through. The rotation keeps the default ease and is therefore
  // checked at the end alone.
  frames_.Step(0.05, 2);
  ExpectNear(tile_.position(), {2, 1, 0});
  ExpectNear(tile_.localScale(), {0.75f, 0.75f, 0.75f});
  EXPECT_TRUE(trace_.empty());
  frames_.Step(0.05, 2);
  EXPECT_EQ(tile_.position(), (Vec3{4, 2, 0}));
  EXPECT_EQ(tile_.localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(tile_.eulerAngles(), (Vec3{0, 0, -90}));
  EXPECT_EQ(trace_, Trace{"tileMove"});
}

TEST_F(TweenTest, JoinedItemsShareTheirStartAndAppendWaitsForTheLongest) {
  // Coins: each turns (0.3 s) while it hops (0.15 s), then flies (0.6 s); all coins at once.
  const Sequence overall = tweens_.NewSequence().OnComplete(Mark("arrived"));
  for (int i = 0; i < 2; ++i) {
    GameObject& coin = world_.CreateObject("Coin");
    const Sequence flight =
        tweens_.NewSequence()
            .Join(tweens_.LocalRotate(coin, {0, 0, 10}, 0.3f))
            .Join(tweens_.Move(coin, {1, 1, 0}, 0.15f))
            .Append(tweens_.Move(coin, {0, 9, 0}, 0.6f).OnComplete(Mark("coin")));
    // The two joined tweens both start at 0, and the appended one waits for the longer: 0.3 + 0.6.
    // Had it followed the 0.15 s hop, the total would be 0.75.
    EXPECT_FLOAT_EQ(flight.Duration(), 0.9f);
    overall.Join(flight);
  }
  // Both flights are joined at 0, so two coins take no longer than one.
  EXPECT_FLOAT_EQ(overall.Duration(), 0.9f);
  Step(7);  // 0.875 s
  EXPECT_TRUE(trace_.empty());
  // The eighth step reaches 1 s, past 0.9, and the nested completions come before the outer one.
  Step();
  EXPECT_EQ(trace_, (Trace{"coin", "coin", "arrived"}));
}

// A timeline whose events all differ in time from the order they were placed in:
//   0.00-0.20  A (tile scale)                   -> "A" at 0.20
//   0.10-0.45  N, nested: callback at +0.05     -> "N.callback" at 0.15
//                         B (other move) +0.05-0.35 -> "B" at 0.45, then "N" at 0.45
//   0.30       callback                         -> "S.callback"
//   0.45       appended callback                -> "S.last", then "S"
const Trace kTimeOrder = {"N.callback", "A", "S.callback", "B", "N", "S.last", "S"};

// Ways to reach the end of the timeline without playing it frame by frame. They must all give the
// same trace and the same final values.
enum class Jump { CompleteAtOnce, CompleteMidway, OneLongFrame, KillCompleting };

class SequenceTimeOrder : public TweenTest, public ::testing::WithParamInterface<Jump> {
 protected:
  // Placement depends on the length so far. In `nested` the callback at 0.05 extends the timeline,
  // so the appended move covers 0.05 to 0.35. The callback at 0.3 falls inside the outer 0.45 s
  // and extends nothing, so the appended callback lands on 0.45.
  Sequence Build() {
    const Sequence nested =
        tweens_.NewSequence()
            .InsertCallback(0.05f, Mark("N.callback"))
            .Append(tweens_.LocalMove(other_, {5, 0, 0}, 0.3f).OnComplete(Mark("B")))
            .OnComplete(Mark("N"));
    return tweens_.NewSequence()
        .Append(tweens_.Scale(tile_, 2, 0.2f).OnComplete(Mark("A")))
        .Insert(0.1f, nested)
        .InsertCallback(0.3f, Mark("S.callback"))
        .AppendCallback(Mark("S.last"))
        .OnComplete(Mark("S"));
  }

  GameObject& other_ = world_.CreateObject("Other");
};

TEST_P(SequenceTimeOrder, RunsEveryCallbackAndNestedCompletionInTimeOrder) {
  const Sequence s = Build();
  EXPECT_FLOAT_EQ(s.Duration(), 0.45f);
  switch (GetParam()) {
    case Jump::CompleteAtOnce:
      s.Complete();
      break;
    case Jump::CompleteMidway:
      Step();  // 0.125 s: nothing has fired yet, A is under way
      EXPECT_TRUE(trace_.empty());
      s.Complete();
      break;
    case Jump::OneLongFrame:
      // A single frame of 10 s, far longer than the 0.45 s timeline.
      frames_.Step(10);
      break;
    case Jump::KillCompleting:
      s.Kill(true);
      break;
  }
  // Four events share 0.45 s, and the inner ones go first: the move, the nested sequence holding
  // it, the appended callback, then the outer sequence.
  EXPECT_EQ(trace_, kTimeOrder);
  EXPECT_EQ(tile_.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(other_.localPosition(), (Vec3{5, 0, 0}));
  EXPECT_FALSE(s.IsActive());
  // Nothing runs twice afterwards.
  Step(4);
  EXPECT_EQ(trace_.size(), kTimeOrder.size());
}

INSTANTIATE_TEST_SUITE_P(Jumps, SequenceTimeOrder,
                         ::testing::Values(Jump::CompleteAtOnce, Jump::CompleteMidway,
                                           Jump::OneLongFrame, Jump::KillCompleting));

TEST_F(TweenTest, CompletingAChainStartsEachTweenFromThePreviousEnd) {
  float firstEnd = 0;
  const Sequence pop = tweens_.NewSequence()
                           .Append(tweens_.Scale(tile_, 1.2f, 0.08f).OnComplete([&] {
                             firstEnd = tile_.localScale().x;
                           }))
                           .Append(tweens_.Scale(tile_, 1, 0.05f));
  // Set after the tweens were built, while none of them has started.
  tile_.SetLocalScale({0, 0, 0});
  // No frame is stepped here, so the first tween has to write its end value before its OnComplete
  // reads the scale.
  pop.Complete();
  EXPECT_FLOAT_EQ(firstEnd, 1.2f);
  EXPECT_EQ(tile_.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, RestartFromOnCompleteReplaysTheSequenceUntilItStops) {
  // The loading bar: each cycle shows the next tip, empties the bar and fills it in 1 s.
  int tip = 0;
  // Starts away from 0, so the emptying callback has to run before the tween reads its start
  // through the getter, although both sit at time 0.
  float fill = 0.5f;
  bool loaded = false;
  int cycles = 0;
  // Declared on its own because the OnComplete callback captures it by reference to restart it.
  // The variable must outlive the last call of that callback.
  Sequence bar = tweens_.NewSequence();
  bar.AppendCallback([&] { ++tip; })
      .AppendCallback([&] { fill = 0; })
      .Append(tweens_.Float([&] { return fill; }, [&](float v) { fill = v; }, 1, 1)
                  .SetEase(Ease::Linear))
      .OnComplete([&] {
        ++cycles;
        if (!loaded) bar.Restart();
      });
  // Eight steps make exactly one 1 s cycle. The restart happens inside the completion, so the
  // handle stays active.
  Step(8);
  EXPECT_EQ(cycles, 1);
  EXPECT_TRUE(bar.IsActive());
  Step(4);
  EXPECT_EQ(tip, 2);
  // Half a second into the second cycle, the bar has gone from 0 to 0.5. A tween starting from the
  // full bar would still show 1.
  EXPECT_FLOAT_EQ(fill, 0.5f);
  // Set in mid-cycle: the cycle under way plays to its end and then does not restart.
  loaded = true;
  Step(4);
  EXPECT_EQ(cycles, 2);
  EXPECT_EQ(fill, 1.0f);
  EXPECT_FALSE(bar.IsActive());
}

TEST_F(TweenTest, RestartRewindsNestedTweensToWhereTheyStarted) {
  tile_.SetLocalScale({0, 0, 0});
  const Sequence pop = tweens_.NewSequence()
                           .Append(tweens_.Scale(tile_, 1.2f, 0.25f))
                           .Append(tweens_.Scale(tile_, 1, 0.25f));
  // At 0.375 s the first tween is over and the second is halfway, so the restart has to undo both.
  // Rewinding the second alone would leave the scale at 1.2.
  Step(3);
  pop.Restart();
  EXPECT_EQ(tile_.localScale(), (Vec3{0, 0, 0}));
  // Four steps cover the full 0.5 s again, which shows that no time from before the restart was
  // kept.
  Step(4);
  EXPECT_EQ(tile_.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, KillingASequenceEndsEverythingInItSilently) {
  const Tween inner = tweens_.Scale(tile_, 2, 1).OnComplete(Mark("inner"));
  const Sequence s = tweens_.NewSequence()
                         .Append(inner)
                         .InsertCallback(0.5f, Mark("callback"))
                         .OnComplete(Mark("sequence"));
  Step(2);
  const Vec3 held = tile_.localScale();
  // Comes at 0.25 s, before the callback at 0.5 s. The inner tween ends with the sequence, and the
  // scale stays where the last step left it.
  s.Kill();
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(inner.IsActive());
  Step(10);
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(tile_.localScale(), held);
}

TEST_F(TweenTest, NestedTweensAreControlledOnlyThroughTheirSequence) {
  ScopedLogCapture log;
  const Tween inner = tweens_.Scale(tile_, 2, 1).SetEase(Ease::Linear).OnComplete(Mark("inner"));
  const Sequence s = tweens_.NewSequence().Append(inner);
  inner.Complete();
  inner.Kill();
  inner.Pause();
  // One warning for each of the three refused calls above.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(trace_.empty());

  s.Pause();
  EXPECT_FALSE(inner.IsPlaying());
  s.Play();
  // 0.5 s of play on a 1 s linear tween from 1 to 2 gives 1.5, so the refused calls changed
  // nothing.
  Step(4);
  EXPECT_FLOAT_EQ(tile_.localScale().x, 1.5f);
}

TEST_F(TweenTest, SequencesRefuseItemsThatCannotJoinThem) {
  ScopedLogCapture log;
  GameObject& other = world_.CreateObject("Other");
  const Sequence first = tweens_.NewSequence();
  const Tween taken = tweens_.Scale(other, 3, 1);
  first.Append(taken);
  const Tween playing = tweens_.Scale(tile_, 2, 0.5f);
  Step();

  const Sequence second = tweens_.NewSequence();
  second.Append(taken);    // already in a sequence
  second.Append(playing);  // already played a step
  second.Append(second);   // itself
  second.Append(Tween{});  // empty
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  // None of the refused items added any length.
  EXPECT_EQ(second.Duration(), 0.0f);

  first.Append(tweens_.Scale(world_.CreateObject("Late"), 1, 1));  // `first` has played a step
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);

  // The refused tween plays on by itself.
  Step(3);
  EXPECT_EQ(tile_.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ATweenLoopingForeverPlaysOnceInsideASequence) {
  ScopedLogCapture log;
  const Sequence s = tweens_.NewSequence()
                         .Append(tweens_.Scale(tile_, 2, 0.25f).SetLoops(-1))
                         .OnComplete(Mark("done"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "once"));
  // One round of 0.25 s is counted. An endless item would leave the sequence without an end to
  // complete at.
  EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
  Step(2);
  EXPECT_EQ(trace_, Trace{"done"});
}

TEST_F(TweenTest, SequenceDelayAndUnscaledTime) {
  // Stops scaled time, so the delay can pass only because the sequence runs on unscaled time.
  world_.SetTimeScale(0);
  tweens_.NewSequence().SetDelay(0.25f).SetUnscaledTime().AppendCallback(Mark("start"));
  Step();
  EXPECT_TRUE(trace_.empty());
  // The second step brings the wait to 0.25 s, where the callback at time 0 of the sequence
  // becomes due.
  Step();
  EXPECT_EQ(trace_, Trace{"start"});
}

TEST_F(TweenTest, ACallbackMayCompleteItsOwnSequence) {
  Sequence s = tweens_.NewSequence();
  s.Append(tweens_.Scale(tile_, 2, 5).OnComplete(Mark("tween")))
      .InsertCallback(0.1f,
                      [&] {
                        trace_.push_back("early");
                        s.Complete();
                      })
      .InsertCallback(4, Mark("late"))
      .OnComplete(Mark("sequence"));
  // One step of 0.125 s passes 0.1 s, and Complete runs from within that callback. The remaining
  // events follow in time order, 4 s before 5 s, and "early" is not repeated.
  Step();
  EXPECT_EQ(trace_, (Trace{"early", "late", "tween", "sequence"}));
  EXPECT_EQ(tile_.localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillItsOwnSequence) {
  Sequence s = tweens_.NewSequence();
  // Both callbacks sit at 0.1 s. The kill in the first has to stop the second, even though it is
  // due in the same step.
  s.InsertCallback(0.1f, [&] { s.Kill(); })
      .InsertCallback(0.1f, Mark("after"))
      .OnComplete(Mark("done"));
  Step(4);
  EXPECT_TRUE(trace_.empty());
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens_.activeSequenceCount(), 0);
}

}  // namespace
}  // namespace engine
