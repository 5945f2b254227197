/*
 * Checks when AdThrottle refuses an ad unit and how its daily counts of shows, clicks and clicked
 * impressions are kept. The fixture installs an AdEnvironment whose callbacks read two fixture
 * fields, so a test changes the active day or the media source by plain assignment, even after a
 * throttle has been built. The counts live in the preferences store and not in the throttle
 * object. That is why tests can reopen the store, clear it or build a second throttle to see what
 * is shared.
 */
#include "sdk/ads/ad_throttle.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/prefs/prefs.h"
#include "sdk/ads/ad_environment.h"
#include "tests/sdk/core/temp_prefs.h"

namespace VOQ {
namespace {

class AdThrottleTest : public ::testing::Test {
 protected:
  AdThrottleTest() {
    AdEnvironment environment;
    environment.activeDay = [this] { return day; };
    environment.mediaSource = [this] { return mediaSource; };
    AdEnvironment::Set(std::move(environment));
  }
  // The installed callbacks capture this fixture, so an empty environment replaces them before the
  // fields they read are destroyed.
  ~AdThrottleTest() override { AdEnvironment::Set({}); }

  // A unit that only the rule under test can refuse.
  static ThrottleConfig Open() {
    ThrottleConfig config;
    config.videoID = "video";
    config.insID = "ins";
    // A cap of -1 means no limit, while 0 refuses from the start. The two minimum counts of 1000
    // below lie above what the table records, so the click rules stay out of a row unless it sets
    // them.
    config.maxDisplay = -1;
    config.illegalClickRate_MinCount = 1000;
    config.illegalMultiClick_MinShowCount = 1000;
    config.SetNetworkNameStr("applovin#mintegral");
    return config;
  }
  static void Repeat(int times, const std::function<void()>& step) {
    for (int i = 0; i < times; ++i) step();
  }

  testing::TempPlayerPrefs prefs;
  int day = 1;
  // Empty stands for a media source that is not known yet.
  std::optional<std::string> mediaSource;
};

TEST_F(AdThrottleTest, RulesInTheirOrder) {
  // One row: a change to the open unit, what is recorded before the question, the placement asked
  // about and the expected answer. Each entry in marks is the number of clicks on one closed
  // impression.
  struct Case {
    const char* name;
    std::function<void(ThrottleConfig&)> configure;
    int shows, clicks;
    std::vector<int> marks;
    std::string scene;
    bool refused;
  };
  // Placements match as text inside the list, whatever their case: "chest" passes because
  // "chest_video" contains it. With "10#20", 2 clicks on 10 shows make 20 percent and refuse, 1
  // click makes 10 percent and passes, and 9 shows are too few to judge. With "2#3", the marks 3,
  // 1, 4 hold two impressions of three or more clicks and refuse, while 3, 2 hold one and pass.
  const std::vector<Case> cases = {
      {"open unit", [](ThrottleConfig&) {}, 0, 0, {}, "pass_video", false},
      {"placement listed",
       [](ThrottleConfig& c) { c.adSceneStr = "pass_video,chest_video"; },
       0,
       0,
       {},
       "chest_video",
       false},
      {"placement in capitals",
       [](ThrottleConfig& c) { c.adSceneStr = "pass_video,chest_video"; },
       0,
       0,
       {},
       "CHEST_VIDEO",
       false},
      {"placement part of an entry",
       [](ThrottleConfig& c) { c.adSceneStr = "pass_video,chest_video"; },
       0,
       0,
       {},
       "chest",
       false},
      {"placement not listed",
       [](ThrottleConfig& c) { c.adSceneStr = "pass_video,chest_video"; },
       0,
       0,
       {},
       "pass_ins",
       true},
      {"no placement",
       [](ThrottleConfig& c) { c.adSceneStr = "pass_video,chest_video"; },
       0,
       0,
       {},
       "",
       false},
      {"cap 0", [](ThrottleConfig& c) { c.maxDisplay = 0; }, 0, 0, {}, "", true},
      {"cap reached", [](ThrottleConfig& c) { c.maxDisplay = 3; }, 3, 0, {}, "", true},
      {"cap not reached", [](ThrottleConfig& c) { c.maxDisplay = 3; }, 2, 0, {}, "", false},
      {"no cap", [](ThrottleConfig& c) { c.maxDisplay = -1; }, 500, 0, {}, "", false},
      {"invalid channel",
       [](ThrottleConfig& c) { c.invalidChannelStr = "FB_ads,bad_src"; },
       0,
       0,
       {},
       "",
       true},
      {"click rule below minimum shows",
       [](ThrottleConfig& c) { c.SetIllegalClickRate("10#20"); },
       9,
       9,
       {},
       "",
       false},
      {"click rate at the limit",
       [](ThrottleConfig& c) { c.SetIllegalClickRate("10#20"); },
       10,
       2,
       {},
       "",
       true},
      {"click rate below the limit",
       [](ThrottleConfig& c) { c.SetIllegalClickRate("10#20"); },
       10,
       1,
       {},
       "",
       false},
      {"no shows no clicks is not a rate",
       [](ThrottleConfig& c) { c.SetIllegalClickRate("0#0"); },
       0,
       0,
       {},
       "",
       false},
      {"clicks without shows is infinite",
       [](ThrottleConfig& c) { c.SetIllegalClickRate("0#100"); },
       0,
       1,
       {},
       "",
       true},
      {"multi-click reached",
       [](ThrottleConfig& c) { c.SetIllegalMultiClick("2#3"); },
       0,
       0,
       {3, 1, 4},
       "",
       true},
      {"multi-click below",
       [](ThrottleConfig& c) { c.SetIllegalMultiClick("2#3"); },
       0,
       0,
       {3, 2},
       "",
       false},
      {"multi-click minimum 0 always refuses",
       [](ThrottleConfig& c) { c.illegalMultiClick_MinShowCount = 0; },
       0,
       0,
       {},
       "",
       true},
      {"default unit is exempt",
       [](ThrottleConfig& c) {
         // The cap and the placement list would each refuse this row without the exemption.
         c.isDefault = true;
         c.maxDisplay = 0;
         c.adSceneStr = "other";
       },
       5,
       5,
       {9, 9},
       "pass_video",
       false},
  };
  // Set for the whole table, so the row that lists bad_src is refused while the others show that a
  // media source alone does no harm.
  mediaSource = "bad_src";
  for (const Case& c : cases) {
    // The rows share unit IDs and therefore counters, so the shows and clicks of one row would
    // otherwise count in the next.
    engine::PlayerPrefs().DeleteAll();
    ThrottleConfig config = Open();
    c.configure(config);
    AdThrottle throttle(config);
    Repeat(c.shows, [&] { throttle.RecordShow(); });
    Repeat(c.clicks, [&] { throttle.RecordClick(); });
    for (int mark : c.marks) throttle.RecordClose("AppLovin", mark);
    EXPECT_EQ(throttle.ShouldThrottle(c.scene), c.refused) << c.name;
  }
}

TEST_F(AdThrottleTest, AnUnknownMediaSourceNeverMatches) {
  ThrottleConfig config = Open();
  config.invalidChannelStr = "bad_src";
  EXPECT_FALSE(AdThrottle(config).ShouldThrottle(""));
}

TEST_F(AdThrottleTest, CountersStartAgainOnANewActiveDayAndSurviveARestart) {
  ThrottleConfig config = Open();
  config.maxDisplay = 2;
  AdThrottle throttle(config);
  throttle.RecordShow();
  throttle.RecordShow();
  EXPECT_TRUE(throttle.ShouldThrottle(""));

  prefs.Reopen();
  EXPECT_EQ(AdThrottle(config).GetTodayShows(), 2);

  // The same throttle object must notice the change, so the day has to be looked up on use and not
  // kept from construction.
  day = 2;
  EXPECT_EQ(throttle.GetTodayShows(), 0);
  EXPECT_FALSE(throttle.ShouldThrottle(""));
}

TEST_F(AdThrottleTest, ClickedImpressionsOnlyForWatchedNetworksWithClicks) {
  AdThrottle throttle(Open());
  throttle.RecordClose("AppLovin", 0);
  throttle.RecordClose("Unity", 3);
  throttle.RecordClose("", 3);
  EXPECT_TRUE(throttle.GetTodayClickMarks().empty());
  // Accepted in capitals and with a suffix, so a watched name need not equal the reported network.
  throttle.RecordClose("APPLOVIN_BIDDING", 2);
  EXPECT_EQ(throttle.GetTodayClickMarks(), std::vector<int>{2});
}

TEST_F(AdThrottleTest, UnitsOfOneConfigurationShareCounters) {
  AdThrottle first(Open());
  // Built before the show is recorded, so a count cached at construction would fail the check
  // below.
  AdThrottle second(Open());
  first.RecordShow();
  EXPECT_EQ(second.GetTodayShows(), 1);
}

}  // namespace
}  // namespace VOQ
