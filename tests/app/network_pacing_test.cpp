#include "app/network_pacing.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/time/frame_loop.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A network whose answer arrives at a real time the test sets, on a clock that only waits move.
class FakeNetwork final : public PacingClock {
 public:
  double now = 100.0;
  double answerAt = 0;  // real time at which the request in flight is answered
  bool requestOut = false;
  int waits = 0;

  size_t requestsInFlight() const override { return requestOut && now < answerAt ? 1 : 0; }
  double RealSeconds() const override { return now; }
  void WaitForAnswer(double seconds) override {
    ++waits;
    now = requestOut && answerAt < now + seconds && answerAt > now ? answerAt : now + seconds;
  }
};

struct PacedWorld {
  engine::World world;
  engine::SteppedFrames frames{world};
  FakeNetwork* network = nullptr;
  std::unique_ptr<NetworkPacing> pacing;

  PacedWorld() {
    auto fake = std::make_unique<FakeNetwork>();
    network = fake.get();
    pacing = std::make_unique<NetworkPacing>(world, std::move(fake));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      pacing->BeforeFrame(kFrame);
      frames.Step(kFrame);
    }
  }
  double gameTime() const { return world.time().unscaledTime; }
};

TEST(NetworkPacing, GameTimeKeepsToRealTimeWhileARequestIsInFlight) {
  PacedWorld run;
  run.Frames(600);  // nothing in flight: ten seconds of game time in no real time
  EXPECT_EQ(run.network->waits, 0);
  EXPECT_DOUBLE_EQ(run.network->now, 100.0);

  // A request whose answer takes 10 s of real time (a time-out, say).
  run.network->requestOut = true;
  run.network->answerAt = run.network->now + 10.0;
  const double gameAtSend = run.gameTime();
  while (run.network->requestsInFlight() > 0) {
    run.Frames(1);
    const double gamePassed = run.gameTime() - gameAtSend;
    const double realPassed = run.network->now - 100.0;
    ASSERT_LE(gamePassed, realPassed + kFrame + 1e-9) << "game time ran ahead of real time";
  }
  EXPECT_NEAR(run.gameTime() - gameAtSend, 10.0, 2 * kFrame)
      << "a 10 s time-out lasts 10 s of game time, as in a window";

  const double realAfter = run.network->now;
  run.Frames(600);  // answered: full speed again
  EXPECT_DOUBLE_EQ(run.network->now, realAfter);
}

}  // namespace
}  // namespace app
