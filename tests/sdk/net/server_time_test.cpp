/*
 * Drives ServerTimeMgr with a hand-moved clock, so a sync, the time that runs on from it and the
 * day checks give exact results. The manager's state is static and outlives a test, which is why
 * the fixture resets it on both sides. The day checks remember what they last answered, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "sdk/net/server_time_mgr.h"
#include "tests/sdk/core/temp_prefs.h"

namespace VOQ {
namespace {

class ServerTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerTimeMgr::Reset();
    ServerTimeMgr::SetClock(&clock_);
  }
  void TearDown() override {
    // The manager holds a pointer to clock_, which dies with the fixture, so it must be let go
    // here.
    ServerTimeMgr::SetClock(nullptr);
    ServerTimeMgr::Reset();
  }
  static std::chrono::sys_seconds At(const char* text) {
    // Dereferences the parse result unchecked, so the text must be a valid time.
    return std::chrono::sys_seconds(std::chrono::seconds(*ServerTimeMgr::ParseServerTime(text)));
  }

  testing::TempPlayerPrefs prefs_;
  engine::ManualClock clock_;
};

TEST_F(ServerTimeTest, ParsesOnlyExactRealTimes) {
  EXPECT_EQ(ServerTimeMgr::ParseServerTime("1970-01-01 00:00:00"), 0);
  EXPECT_EQ(ServerTimeMgr::ParseServerTime("2024-02-29 12:34:56"), 1709210096);
  // The last entry is 19 characters long like a valid time, so a length check alone would let it
  // through.
  for (const char* bad : {"", "2024-02-30 00:00:00", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
                          "2024-01-01 24:00:00", "2024-01-01 00:60:00", "2024-01-01T00:00:00",
                          "2024-1-01 00:00:00", "2024-01-01 00:00:00Z", " 2024-01-01 00:00:0"})
    EXPECT_FALSE(ServerTimeMgr::ParseServerTime(bad)) << bad;
}

TEST_F(ServerTimeTest, UnreadableTimeLeavesTheClockUnsynced) {
  clock_.Advance(5);
  EXPECT_FALSE(ServerTimeMgr::SetServerTime("yesterday"));
  EXPECT_EQ(ServerTimeMgr::GetRealTimeStamp(), 0);
  EXPECT_FALSE(ServerTimeMgr::IsNextDay());
  // Unsynced, the date-time is 1970 plus the running time.
  EXPECT_EQ(ServerTimeMgr::GetRealDateTime().time_since_epoch().count(), 5);
}

TEST_F(ServerTimeTest, RunsOnFromTheSyncAndCrossesMidnightOnce) {
  clock_.Advance(100);
  ASSERT_TRUE(ServerTimeMgr::SetServerTime("2026-03-31 23:59:30"));
  clock_.Advance(45.5);
  // 23:59:30 plus 45.5 seconds is 00:00:15.5, and the date-time drops the half second that the
  // time stamp keeps.
  EXPECT_EQ(ServerTimeMgr::GetRealDateTime(), At("2026-04-01 00:00:15"));
  EXPECT_DOUBLE_EQ(ServerTimeMgr::GetRealTimeStamp(), 1775001570 + 45.5);
  // Counts from the sync, not from the 100 seconds the clock had already run.
  EXPECT_DOUBLE_EQ(ServerTimeMgr::GetRealtimeSinceStartup(), 45.5);
  EXPECT_TRUE(ServerTimeMgr::IsNextDay());
  EXPECT_FALSE(ServerTimeMgr::IsNextDay());
}

TEST_F(ServerTimeTest, SameDayOfAnotherMonthIsAnotherDay) {
  ASSERT_TRUE(ServerTimeMgr::SetServerTime("2026-03-31 10:00:00"));
  EXPECT_TRUE(ServerTimeMgr::IsOtherDay());
  EXPECT_FALSE(ServerTimeMgr::IsOtherDay());
  clock_.Advance(61.0 * 86400);  // 31 May
  EXPECT_TRUE(ServerTimeMgr::IsNextDay());
  // Still true after IsNextDay has answered, so one check does not use up the other's day change.
  EXPECT_TRUE(ServerTimeMgr::IsOtherDay());
  // A resync to the same day of a year later is still another date.
  ASSERT_TRUE(ServerTimeMgr::SetServerTime("2027-05-31 10:00:00"));
  EXPECT_TRUE(ServerTimeMgr::IsOtherDay());
}

}  // namespace
}  // namespace VOQ
