/*
 * Checks the saved progress behind GameData: defaults, prop counts seeded from the configuration,
 * counters that restart with the server's day, and survival of a reopened store. The fixture
 * supplies a configuration and a fixed server clock, both static state that it clears again
 * afterwards. Tests move the day by replacing the clock, and plant or read raw preference texts
 * where the stored form matters.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/prefs/prefs.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "tests/sdk/core/temp_prefs.h"

namespace game {
namespace {

using namespace std::chrono;

// Adds the hour to the midnight of the date and casts to the precision of DateTime. The default of
// noon keeps a test well away from a day change unless it asks for one.
GameData::DateTime Day(int y, unsigned m, unsigned d, int hour = 12) {
  return time_point_cast<GameData::DateTime::duration>(sys_days{year{y} / month{m} / day{d}} +
                                                       hours{hour});
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameCommonConfig common;
    // Three different counts, so a prop that reads another prop's setting is noticed.
    common.propConfig = {.backFreeTime = 1, .removeFreeTime = 2, .shuffleFreeTime = 3};
    GameConfigSections::Set(common, std::nullopt, std::nullopt);
    SetToday(Day(2024, 5, 1));
  }
  // An empty function removes the clock and empty sections remove the configuration; left in
  // place, they would leak into later tests of the same process.
  void TearDown() override {
    GameData::SetServerNow({});
    GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
  }
  // The time is captured by value, so the clock stands still until the next SetToday.
  void SetToday(GameData::DateTime now) {
    GameData::SetServerNow([now] { return now; });
  }

  VOQ::testing::TempPlayerPrefs prefs;
};

TEST_F(ProgressTest, FreshInstallDefaults) {
  EXPECT_EQ(GameData::GetLevel(), 1);
  EXPECT_TRUE(GameData::GetMusic());
  EXPECT_TRUE(GameData::GetSoundEffects());
  EXPECT_FALSE(GameData::GetVibrate());
  EXPECT_TRUE(GameData::GetGuideGame());
  EXPECT_TRUE(GameData::GetGuideWithdraw());
  EXPECT_TRUE(GameData::GetGuideWithdraw1());
  for (int count : {GameData::GetTotalAdCount(), GameData::GetInsAdCount(),
                    GameData::GetVideoAdCount(), GameData::GetTodayInsAdCount(),
                    GameData::GetTodayVideoAdCount(), GameData::GetTodayH5EntranceClicks(),
                    GameData::GetRewardCount(), GameData::GetTotalOnlineTime()})
    EXPECT_EQ(count, 0);
  // A time never stored reads as the default DateTime, which is the clock's epoch.
  EXPECT_EQ(GameData::GetLastPlayAdTime(), GameData::DateTime{});
}

TEST_F(ProgressTest, PropCountsSeedFromConfigurationOnce) {
  EXPECT_EQ(GameData::GetPropCount(PropType::Back), 1);
  EXPECT_EQ(GameData::GetPropCount(PropType::Remove), 2);
  GameData::AddPropCount(PropType::Shuffle, -1);  // the first use seeds 3 first
  // 3 from the configuration minus the 1 used; without seeding first, the use would have started
  // from 0.
  EXPECT_EQ(GameData::GetPropCount(PropType::Shuffle), 2);
  GameData::SetPropCount(PropType::Back, 0);
  EXPECT_EQ(GameData::GetPropCount(PropType::Back), 0);  // 0 is a real count, not "never stored"
  // The seed is stored: a later configuration does not change a count already handed out.
  GameConfigSections::Set(GameCommonConfig{}, std::nullopt, std::nullopt);
  EXPECT_EQ(GameData::GetPropCount(PropType::Remove), 2);
}

TEST_F(ProgressTest, DayCountersFollowTheServerDay) {
  // The stored form is a date and a count joined by a bar. Any date text other than today's marks
  // the count as old, so "yesterday" needs no real date.
  engine::PlayerPrefs().SetString(GameData::kTodayInsAdCount, "yesterday|7");
  EXPECT_EQ(GameData::GetTodayInsAdCount(), 0);
  // The read itself writes today's zero back, not just returns it.
  EXPECT_EQ(engine::PlayerPrefs().GetString(GameData::kTodayInsAdCount), "2024-05-01|0");

  // A write on a new day without a read first counts the event as the day's first.
  engine::PlayerPrefs().SetString(GameData::kTodayVideoAdCount, "yesterday|7");
  // 8 is what a caller gets by adding one to the stale 7; the stored count must be 1, not 8.
  GameData::SetTodayVideoAdCount(8);
  EXPECT_EQ(engine::PlayerPrefs().GetString(GameData::kTodayVideoAdCount), "2024-05-01|1");

  // The same day stores exactly what is written, also a lower count.
  GameData::SetTodayVideoAdCount(GameData::GetTodayVideoAdCount() + 1);
  EXPECT_EQ(GameData::GetTodayVideoAdCount(), 2);
  GameData::SetTodayVideoAdCount(0);
  EXPECT_EQ(GameData::GetTodayVideoAdCount(), 0);

  GameData::SetTodayH5EntranceClicks(GameData::GetTodayH5EntranceClicks() + 1);
  // Still the same day at 23:00, so the click stays; one hour later, at midnight, the date changes
  // and the count is 0.
  SetToday(Day(2024, 5, 1, 23));
  EXPECT_EQ(GameData::GetTodayH5EntranceClicks(), 1);
  SetToday(Day(2024, 5, 2, 0));
  EXPECT_EQ(GameData::GetTodayH5EntranceClicks(), 0);
}

TEST_F(ProgressTest, DamagedDayCounterStartsOver) {
  // Three of these carry today's date, so the 0 comes from the unreadable count and not from a day
  // change. "3x" must not pass as 3, and an entry without a bar or with both halves empty is
  // damaged too.
  for (const char* damaged : {"2024-05-01|x", "2024-05-01", "|", "2024-05-01|3x"}) {
    engine::PlayerPrefs().SetString(GameData::kTodayInsAdCount, damaged);
    EXPECT_EQ(GameData::GetTodayInsAdCount(), 0) << damaged;
  }
}

TEST_F(ProgressTest, ProgressSurvivesAReopenOfThePreferences) {
  // The values differ from the defaults and seeds (level 1, music on, vibration off, 2 removes),
  // so a value that was lost cannot pass as one that was kept.
  GameData::SetLevel(12);
  GameData::SetMusic(false);
  GameData::SetVibrate(true);
  GameData::SetRewardCount(2);
  GameData::SetPropCount(PropType::Remove, 5);
  GameData::SetTodayInsAdCount(GameData::GetTodayInsAdCount() + 1);
  GameData::SetLastPlayAdTime(Day(2024, 4, 30, 9));
  prefs.Reopen();
  EXPECT_EQ(GameData::GetLevel(), 12);
  EXPECT_FALSE(GameData::GetMusic());
  EXPECT_TRUE(GameData::GetVibrate());
  EXPECT_EQ(GameData::GetRewardCount(), 2);
  EXPECT_EQ(GameData::GetPropCount(PropType::Remove), 5);
  EXPECT_EQ(GameData::GetTodayInsAdCount(), 1);
  EXPECT_EQ(GameData::GetLastPlayAdTime(), Day(2024, 4, 30, 9));
  // Encrypted: the level's key and value are not in the clear.
  EXPECT_FALSE(engine::PlayerPrefs().HasKey(GameData::kLevel));
}

}  // namespace
}  // namespace game
