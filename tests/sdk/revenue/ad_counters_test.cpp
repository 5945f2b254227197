/*
 * Covers the stored ad counters and amounts: what an impression raises and reports, which values
 * belong to an active day, and what storage keeps. Reopening the preferences between a write and a
 * read makes the value come back from storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sdk/core/temp_prefs.h"
#include "tests/sdk/revenue/revenue_fixture.h"

namespace VOQ {
namespace {

class AdCountersTest : public ::testing::Test, protected testing::RevenueRecorders {
 protected:
  testing::TempPlayerPrefs prefs;
};

TEST_F(AdCountersTest, AnImpressionRaisesTheCountersAndReportsTheNewTotals) {
  SetActiveDay(3);
  AdCounters::CountImpression(false);
  AdCounters::CountImpression(true);
  EXPECT_EQ(AdCounters::DailyShowCount(), 2);
  EXPECT_EQ(AdCounters::ShowCount(), 2);
  EXPECT_EQ(AdCounters::RewardShowCount(), 1);

  // A rewarded impression raises both totals, and the general event goes out before the reward
  // one. Each name ends in the new total, so the second impression sends ad_show_2 and then
  // ad_reward_show_1.
  EXPECT_EQ(AfNames(), (std::vector<std::string>{"ad_show_1", "ad_show_2", "ad_reward_show_1"}));
  const auto show = AfEvents("ad_show_2")[0].values;
  EXPECT_EQ(testing::Value(show, AdCounters::kCountTypeKey), AdCounters::kShowCountType);
  EXPECT_EQ(testing::Value(show, AdCounters::kCountKey), "2");
  const auto reward = AfEvents("ad_reward_show_1")[0].values;
  EXPECT_EQ(testing::Value(reward, AdCounters::kCountTypeKey), AdCounters::kRewardShowCountType);
  EXPECT_EQ(testing::Value(reward, AdCounters::kCountKey), "1");
}

TEST_F(AdCountersTest, DayKeyedValuesStartAgainOnANewDayAndAllSurviveARestart) {
  AdCounters::CountImpression(true);
  AdCounters::CountImpression(false);
  AdCounters::SetCurrentAdsLTV(0.75);
  AdCounters::SetPreviousAdsLTV(0.125);
  AdCounters::SettRoasCache(0.0042);
  prefs.Reopen();

  // Used twice: right after the restart, and once more after day 2 has written its own count.
  const auto expectDayOne = [] {
    EXPECT_EQ(AdCounters::DailyShowCount(), 2);
    EXPECT_DOUBLE_EQ(AdCounters::CurrentAdsLTV(), 0.75);
    EXPECT_DOUBLE_EQ(AdCounters::PreviousAdsLTV(), 0.125);
  };
  expectDayOne();
  SetActiveDay(2);
  EXPECT_EQ(AdCounters::DailyShowCount(), 0);
  EXPECT_EQ(AdCounters::CurrentAdsLTV(), 0);
  EXPECT_EQ(AdCounters::PreviousAdsLTV(), 0);
  EXPECT_EQ(AdCounters::ShowCount(), 2) << "all-time counts ignore the day";
  EXPECT_EQ(AdCounters::RewardShowCount(), 1);
  EXPECT_DOUBLE_EQ(AdCounters::tRoasCache(), 0.0042);
  AdCounters::CountImpression(false);
  EXPECT_EQ(AdCounters::DailyShowCount(), 1);

  // Going back to day 1 finds its values again, so a new day uses other keys and does not clear
  // the old ones.
  SetActiveDay(1);
  expectDayOne();
}

TEST_F(AdCountersTest, AmountsReadBackExactly) {
  for (const double value : {0.1, 1.0 / 3.0, 1e-9, 123456.789, -0.5}) {
    SCOPED_TRACE(value);
    AdCounters::SettRoasCache(value);
    prefs.Reopen();
    // Compared with EXPECT_EQ on purpose: a value such as one third comes back changed if it is
    // stored as a float or with too few digits.
    EXPECT_EQ(AdCounters::tRoasCache(), value);
  }
}

}  // namespace
}  // namespace VOQ
