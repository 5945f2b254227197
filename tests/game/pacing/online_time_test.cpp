/*
 * Runs the online time manager in a world stepped frame by frame and checks the seconds it counts,
 * the total it stores and the quit time it notes on pause and resume. Counting follows the world's
 * scaled frame time, while the quit time comes from the server clock. Each test has to call
 * Instance() before it plays frames or sends a pause.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "game/play/game_data.h"
#include "game/play/online_time_manager.h"
#include "sdk/core/encrypted_prefs.h"
#include "tests/game/pacing/server_clock.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/support/allocation_counter.h"

namespace game {
namespace {

using namespace std::chrono;

class OnlineTimeTest : public ::testing::Test {
 protected:
  // Runs `seconds` of frames at 60 per second.
  void Play(double seconds) {
    // Frames run first and the server clock then jumps by the whole span, so code inside the
    // frames still sees the earlier server time.
    frames.Run(seconds);
    server.Advance(seconds);
  }

  // Members are destroyed in reverse order, so the world goes while the prefs and the clock still
  // exist; frames refers to world and must follow it.
  VOQ::testing::TempPlayerPrefs prefs;
  testing::ServerClock server;
  engine::World world;
  engine::SteppedFrames frames{world};
};

TEST_F(OnlineTimeTest, AFreshInstallCountsEachSecondFromZero) {
  OnlineTimeManager* manager = OnlineTimeManager::Instance();
  ASSERT_NE(manager, nullptr);
  std::vector<int> raised;
  manager->OnlineTimeChangedEvent.Add(
      VOQ::Delegate<int>::Keyed(this, [&](int total) { raised.push_back(total); }));
  EXPECT_EQ(manager->TotalOnlineTime(), 0);

  // The extra hundredth carries the run past the third second, so rounding in the summed frame
  // times cannot leave the count at 2.
  Play(3.01);
  EXPECT_EQ(raised, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(manager->TotalOnlineTime(), 3);
  EXPECT_EQ(GameData::GetTotalOnlineTime(), 3);
}

TEST_F(OnlineTimeTest, TheTotalGoesOnFromTheStoredOneAndFollowsScaledTime) {
  GameData::SetTotalOnlineTime(100);
  OnlineTimeManager* manager = OnlineTimeManager::Instance();
  Play(2.01);
  EXPECT_EQ(GameData::GetTotalOnlineTime(), 102);

  world.SetTimeScale(0);
  // The server clock still moves on by 5 s here, which shows that counting does not depend on it.
  Play(5);
  EXPECT_EQ(GameData::GetTotalOnlineTime(), 102) << "no counting while the game's time stands";
  world.SetTimeScale(1);
  manager->CalculateOnlineDuration();  // already running: no second counter
  Play(1.01);
  // A second counter started by the call above would have brought this to 104.
  EXPECT_EQ(GameData::GetTotalOnlineTime(), 103);
}

TEST_F(OnlineTimeTest, PauseAndResumeEachNoteTheServerTime) {
  OnlineTimeManager::Instance();
  EXPECT_EQ(GameData::GetQuitDateTime(), GameData::DateTime{});
  const auto noon = sys_days{2024y / May / 1} + 12h;

  engine::ScopedLogCapture log;
  // Only the clock moves and no frames run, so the pause notice itself must write the time.
  server.Advance(90);
  world.NotifyPause(true);
  EXPECT_EQ(GameData::GetQuitDateTime(), noon + 90s);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "记录离线时间：2024-05-01T12:01:30"));

  server.Advance(600);
  world.NotifyPause(false);
  EXPECT_EQ(GameData::GetQuitDateTime(), noon + 690s);
}

TEST_F(OnlineTimeTest, ADestroyedManagerStopsCounting) {
  OnlineTimeManager* manager = OnlineTimeManager::Instance();
  Play(1.01);
  world.DestroyImmediate(manager->gameObject());
  Play(3);
  EXPECT_EQ(GameData::GetTotalOnlineTime(), 1);
}

TEST_F(OnlineTimeTest, FramesBetweenCountedSecondsAllocateNothing) {
  OnlineTimeManager::Instance();
  Play(1.01);
  engine::testing::AllocationCounter allocations;
  // Nine steps of 0.1 s bring the run to about 1.9 s, short of the second count, and the counter
  // is created only after the first second's work is done.
  frames.Step(0.1, 9);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(GameData::GetTotalOnlineTime(), 1);
}

}  // namespace
}  // namespace game
