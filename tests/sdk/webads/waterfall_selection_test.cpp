/*
 * Checks which page a scene offers next and when a page may open, working on the selection
 * functions directly with a configuration built in code. Selection walks the order of the user's
 * country group from a stored position, steps over pages that are refused, and stores where to go
 * on. Eligibility rests on a page's rules, its counts for the day and in total, the server's hour
 * and the advertising id. Positions and counts live in the player preferences, and the fixture
 * supplies the country, the id and the server clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "sdk/webads/waterfall_h5_helper.h"
#include "tests/sdk/webads/web_ad_fixture.h"

namespace VOQ {
namespace {

// A limit of -1 is off and 0 refuses every opening. An empty country serves all users, and the
// default hours cover the whole day.
AdLimit Rule(std::string country, int daily, int lifetime, const char* hours = "0#24") {
  AdLimit rule;
  rule.country = std::move(country);
  rule.dailyH5Limit = daily;
  rule.lifeTimeH5Limit = lifetime;
  rule.SetRangeStr(hours);
  return rule;
}

H5UrlConfig Page(int id, std::vector<AdLimit> rules) {
  H5UrlConfig page;
  page.id = id;
  page.friendlyName = "page" + std::to_string(id);
  page.url = "https://ads.example/" + std::to_string(id);
  page.activityTimes = std::move(rules);
  return page;
}

class WaterfallSelectionTest : public ::testing::Test {
 protected:
  // Users in BR and IN get three pages in turn; the group with the empty sortType takes everyone
  // else, who get page 9 alone. All pages start out eligible.
  WaterfallSelectionTest() {
    AdScene scene;
    scene.adScene = kScene;
    scene.urlsOrder = {UrlsOrderConfig{"BR,IN", {7, 8, 9}}, UrlsOrderConfig{"", {9}}};
    config_.adScenes = {scene};
    config_.urls = {Page(7, {Rule("", 5, -1)}), Page(8, {Rule("", 5, -1)}),
                    Page(9, {Rule("", 5, -1)})};
  }

  // Gives a reference into config_, so that tests can change a page in place. Erasing from
  // config_.urls makes such a reference invalid.
  H5UrlConfig& PageById(int id) {
    for (H5UrlConfig& page : config_.urls)
      if (page.id == id) return page;
    throw std::logic_error("no page " + std::to_string(id));
  }
  // The ids the next requests take, -1 for none.
  std::vector<int> Take(int requests) {
    std::vector<int> ids;
    for (int i = 0; i < requests; ++i) {
      // The last argument is the peek switch: with false the selection stores the position after
      // the page it returns.
      const H5UrlConfig* page = WaterFallH5Helper::SelectH5Url(config_, kScene, false);
      ids.push_back(page ? page->id : -1);
    }
    return ids;
  }
  void Refuse(int id) { PageById(id).activityTimes = {Rule("", 0, -1)}; }

  static constexpr const char* kScene = "h5_entrance";
  testing::WebAdFixture env_;
  WaterfallH5Config config_;
};

TEST_F(WaterfallSelectionTest, OffersEveryEligiblePageInTurnAndStepsOverRefusedOnes) {
  EXPECT_EQ(Take(4), (std::vector<int>{7, 8, 9, 7}));

  WaterFallH5Helper::SetSceneUrlPosition(kScene, 1);
  Refuse(8);
  EXPECT_EQ(Take(1), (std::vector<int>{9}));
  // From position 1, page 8 is refused and 9 is taken at position 2. The next position is past the
  // end and wraps to 0.
  EXPECT_EQ(WaterFallH5Helper::GetSceneUrlPosition(kScene), 0);

  // A page missing from "urls" is stepped over like a refused one.
  config_.urls.erase(config_.urls.begin());
  WaterFallH5Helper::SetSceneUrlPosition(kScene, 0);
  // With 7 gone and 8 still refused, a full turn of the order comes back to 9 each time.
  EXPECT_EQ(Take(2), (std::vector<int>{9, 9}));
}

TEST_F(WaterfallSelectionTest, StoredPositionsOutsideTheOrderStartAtTheFirstPage) {
  // The order has three pages, so 5 and 3 lie past its end and -2 before its start.
  for (const int stored : {5, 3, -2}) {
    WaterFallH5Helper::SetSceneUrlPosition(kScene, stored);
    EXPECT_EQ(Take(1), (std::vector<int>{7})) << stored;
  }
  WaterFallH5Helper::SetSceneUrlPosition(kScene, 2);
  EXPECT_EQ(Take(2), (std::vector<int>{9, 7}));
}

TEST_F(WaterfallSelectionTest, PeekingShowsTheNextPageWithoutMovingOn) {
  WaterFallH5Helper::SetSceneUrlPosition(kScene, 1);
  Refuse(8);
  const H5UrlConfig* peeked = WaterFallH5Helper::SelectH5Url(config_, kScene, true);
  ASSERT_NE(peeked, nullptr);
  EXPECT_EQ(peeked->id, 9);
  EXPECT_EQ(WaterFallH5Helper::GetSceneUrlPosition(kScene), 1);
  EXPECT_EQ(Take(1), (std::vector<int>{9}));

  // The first read of a new day still stores the day's start.
  env_.AdvanceHours(24);
  ASSERT_NE(WaterFallH5Helper::SelectH5Url(config_, kScene, true), nullptr);
  // The stored text is the start of the server's day, a bar and the position.
  EXPECT_EQ(engine::PlayerPrefs().GetString(std::string(kScene) + "_H5ScenePosition"),
            "2026-03-11 00:00:00|0");
}

TEST_F(WaterfallSelectionTest, TheUsersCountryPicksItsGroupsOrder) {
  struct Case {
    const char* country;
    std::vector<int> ids;
  };
  // The position is kept per scene, not per country, so it carries over between the cases. "in"
  // takes positions 0 and 1, which leaves 2; "BR" goes on with 9 and wraps to 7, which leaves 1;
  // for "US" 1 is outside its one-page order, so it starts at 9 again. Unlike the page texts, the
  // country is matched here without regard to case.
  for (const Case& c : std::vector<Case>{{"in", {7, 8}}, {"BR", {9, 7}}, {"US", {9, 9}}}) {
    env_.country = c.country;
    EXPECT_EQ(Take(2), c.ids) << c.country;
  }
  // Removes the group for everyone else, which leaves US users with no order at all.
  config_.adScenes[0].urlsOrder.pop_back();
  EXPECT_EQ(Take(1), (std::vector<int>{-1}));
}

TEST_F(WaterfallSelectionTest, UnknownScenesAndEmptyOrdersGiveNoPage) {
  // Scene names are matched with their case.
  EXPECT_EQ(WaterFallH5Helper::SelectH5Url(config_, "H5_ENTRANCE", false), nullptr);
  config_.adScenes[0].urlsOrder = {UrlsOrderConfig{"", {}}};
  EXPECT_EQ(Take(1), (std::vector<int>{-1}));
}

TEST_F(WaterfallSelectionTest, CountryRulesAndTheAdvertisingIdDecideEligibility) {
  H5UrlConfig page = Page(7, {Rule("US", -1, -1)});
  env_.country = "us";
  EXPECT_TRUE(WaterFallH5Helper::IsH5UrlEligible(page));
  env_.country = "IN";
  EXPECT_FALSE(WaterFallH5Helper::IsH5UrlEligible(page));
  // The first rule that serves the country decides, even when a later one would allow.
  page.activityTimes = {Rule("in", 0, -1), Rule("", -1, -1)};
  EXPECT_FALSE(WaterFallH5Helper::IsH5UrlEligible(page));
  // A page without rules is refused, not open to all.
  page.activityTimes = {};
  EXPECT_FALSE(WaterFallH5Helper::IsH5UrlEligible(page));

  page.activityTimes = {Rule("", -1, -1)};
  page.closeWithoutGAID = true;
  EXPECT_TRUE(WaterFallH5Helper::IsH5UrlEligible(page));
  // closeWithoutGAID matters just when the id is empty: the same page passed with an id one line
  // earlier.
  env_.advertisingId = "";
  EXPECT_FALSE(WaterFallH5Helper::IsH5UrlEligible(page));
  page.closeWithoutGAID = false;
  EXPECT_TRUE(WaterFallH5Helper::IsH5UrlEligible(page));
}

TEST_F(WaterfallSelectionTest, CountLimits) {
  struct Case {
    int daily;
    int lifetime;
    int todayShows;
    int totalShows;
    bool allowed;
  };
  // A count must be below its limit, and both limits must hold: in the last case 1 of 3 today is
  // fine, but 5 of 5 in total refuses.
  const std::vector<Case> cases{
      {-1, -1, 1000, 1000, true}, {0, -1, 0, 0, false}, {-1, 0, 0, 0, false}, {3, -1, 2, 2, true},
      {3, -1, 3, 3, false},       {-1, 5, 0, 4, true},  {-1, 5, 0, 5, false}, {3, 5, 1, 5, false}};
  // Each case counts a page of its own.
  int id = 100;
  for (const Case& c : cases) {
    ++id;
    for (int i = 0; i < c.todayShows; ++i) WaterFallH5Helper::AddH5UrlTodayShow(id);
    // The lifetime count is a plain integer, so it can be set in one step; the day count is stored
    // with its date and is built up by calls.
    engine::PlayerPrefs().SetInt(std::to_string(id) + "_H5TotalShows", c.totalShows);
    EXPECT_EQ(Rule("", c.daily, c.lifetime).IsWithinLimits(id), c.allowed)
        << c.daily << " " << c.lifetime << " " << c.todayShows << " " << c.totalShows;
  }
}

TEST_F(WaterfallSelectionTest, HourWindowsIncludeTheirStartAndExcludeTheirEnd) {
  // The fixture's server time is 10:30; each step moves it to the hour named.
  struct Case {
    int hour;
    bool allowed;
  };
  int now = 10;
  for (const Case& c : std::vector<Case>{{10, true},
                                         {11, true},
                                         {12, false},
                                         {17, false},
                                         {18, true},
                                         {21, true},
                                         {22, false},
                                         {23, false},
                                         {33, true}}) {
    // Moves by whole hours, so the clock stays at half past: the case 12 tests 12:30. Hour 33 is
    // 9:30 on the next day, which shows that the windows repeat daily.
    env_.AdvanceHours(c.hour - now);
    now = c.hour;
    EXPECT_EQ(Rule("", 50, -1, "9#12&18#22").IsWithinLimits(7), c.allowed) << c.hour;
  }
  // Both limits off skip the hour test; a window whose start is not before its end never matches.
  EXPECT_TRUE(Rule("", -1, -1, "20#21").IsWithinLimits(7));
  EXPECT_FALSE(Rule("", 50, -1, "12#9").IsWithinLimits(7));
  // Without windows a limited rule is open at any hour.
  EXPECT_TRUE(Rule("", 50, -1, "").IsWithinLimits(7));
}

TEST_F(WaterfallSelectionTest, DayCountsFollowTheServerDate) {
  H5UrlConfig page = Page(7, {Rule("", 3, -1)});
  // Before round i the count is i, so the limit of 3 lets three rounds pass and refuses the fourth
  // check.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(WaterFallH5Helper::IsH5UrlEligible(page)) << i;
    WaterFallH5Helper::AddH5UrlTodayShow(7);
    WaterFallH5Helper::AddH5UrlTotalShow(7);
  }
  EXPECT_FALSE(WaterFallH5Helper::IsH5UrlEligible(page));

  // A restart on the same server day keeps the cap.
  env_.Restart("2026-03-10 23:59:00");
  EXPECT_FALSE(WaterFallH5Helper::IsH5UrlEligible(page));
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTodayShows(7), 3);

  // The server's midnight starts the day again; the lifetime count runs on.
  env_.AdvanceHours(1.0 / 60);
  EXPECT_EQ(WaterFallH5Helper::GetServerDateString(), "2026-03-11 00:00:00");
  EXPECT_TRUE(WaterFallH5Helper::IsH5UrlEligible(page));
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTodayShows(7), 0);
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTotalShows(7), 3);
  WaterFallH5Helper::AddH5UrlTodayShow(7);
  // The first show of the new day is stored under the new date with a count of 1, replacing the
  // old day's 3.
  EXPECT_EQ(engine::PlayerPrefs().GetString("7_H5TodayShows"), "2026-03-11 00:00:00|1");
}

TEST_F(WaterfallSelectionTest, ADamagedDayCountStartsTheDayAgain) {
  // The date is today's but the count is not a number. Reading it must give 0 and also write the
  // repaired text back.
  engine::PlayerPrefs().SetString("7_H5TodayShows", "2026-03-10 00:00:00|many");
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTodayShows(7), 0);
  EXPECT_EQ(engine::PlayerPrefs().GetString("7_H5TodayShows"), "2026-03-10 00:00:00|0");
}

}  // namespace
}  // namespace VOQ
