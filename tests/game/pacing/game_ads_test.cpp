/*
 * Drives the GameAds interstitial gate and its play calls through the ad facade, using fake units
 * that end a show only when a test tells them to. For the gate, an ad-show event stamps the last
 * ad time, the test moves the server clock, and CanShowInterstitial weighs free passes first and
 * the cool-down after. For the play calls, a request passes through the facade to a unit, and the
 * callback the test then fires leads back to the caller's callbacks and the stored counters.
 * Pacing has to be subscribed before the first ad event, which the fixture does on construction.
 */
#include "game/play/game_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "sdk/core/events.h"
#include "tests/game/pacing/server_clock.h"
#include "tests/sdk/ads/ad_test_support.h"

namespace game {
namespace {

// A rewarded and interstitial unit that keeps the callbacks of its last show so the test decides
// how (and how often) the show ends.
class HeldAdapter final : public VOQ::iRewarVideoAd, public VOQ::iInterstitialAd {
 public:
  void SetupAdapter(const VOQ::ThrottleConfig&) override {}
  // Readiness never changes, so one unit can take show after show without a load step in between.
  bool IsReady() const override { return true; }
  bool ConsumeShowStarted() override { return false; }
  std::string GetShowId() const override { return "show"; }
  std::string GetLoadedNetwork() const override { return "Held"; }
  double GetPrice(const std::string&) override { return 1; }
  const VOQ::GGAdInfo& GetAdInfo() const override { return info_; }
  void SetPaused(bool) override {}
  // Each show replaces the callbacks of the one before, so the methods below report on the latest
  // request only, while shownWith keeps the whole sequence.
  void Show(const std::string& scene, VOQ::ADDelegate::DidReward onReward,
            VOQ::ADDelegate::DidFail onFail, VOQ::ADDelegate::DidHide onHide) override {
    shownWith.push_back(scene);
    reward_ = std::move(onReward);
    fail_ = std::move(onFail);
    hide_ = std::move(onHide);
  }
  void Show(const std::string& scene, VOQ::ADDelegate::DidFail onFail,
            VOQ::ADDelegate::DidHide onHide) override {
    // An interstitial has no reward, so an empty callback is stored and Reward() does nothing
    // after this kind of show.
    Show(scene, nullptr, std::move(onFail), std::move(onHide));
  }

  // Needs an earlier Show, since back() on an empty list is undefined. Callbacks stay stored after
  // they fire, so a test can report the same show several times.
  void Reward() { Call(reward_, shownWith.back()); }
  void Hide() { Call(hide_, shownWith.back()); }
  void Fail() { Call(fail_, shownWith.back()); }
  // Uses the same callback as Fail(); only the marker passed in place of the scene name sets the
  // two apart.
  void CloseEarly() { Call(fail_, std::string(VOQ::kClosedEarlyMarker)); }

  std::vector<std::string> shownWith;

 private:
  // Reward and hide callbacks pass through this DidFail parameter too, and an empty one is
  // skipped.
  static void Call(const VOQ::ADDelegate::DidFail& f, const std::string& argument) {
    if (f) f(argument);
  }
  VOQ::GGAdInfo info_;
  VOQ::ADDelegate::DidReward reward_;
  VOQ::ADDelegate::DidFail fail_;
  VOQ::ADDelegate::DidHide hide_;
};

// The field order matters to the brace lists in the tests: {2, 1, 1, 1, 0} would mean two ads in
// total, one of each kind, and only the interstitial today.
struct Counters {
  int total, ins, video, todayIns, todayVideo;
  bool operator==(const Counters&) const = default;
};

// Reads through the getters on each call, so the day values can change once the clock has moved,
// even if no ad was played.
Counters Stored() {
  return {GameData::GetTotalAdCount(), GameData::GetInsAdCount(), GameData::GetVideoAdCount(),
          GameData::GetTodayInsAdCount(), GameData::GetTodayVideoAdCount()};
}

// Lets a failed comparison print named counters; it has to live in the namespace of Counters for
// the test library to find it.
std::ostream& operator<<(std::ostream& out, const Counters& c) {
  return out << "{total " << c.total << ", ins " << c.ins << ", video " << c.video << ", today ins "
             << c.todayIns << ", today video " << c.todayVideo << "}";
}

// The ad fixture is a base class, so it is set up before the server clock member and torn down
// after it.
class GameAdsTest : public ::testing::Test, protected VOQ::testing::AdFixture {
 protected:
  GameAdsTest() { GameAds::InitAdPacing(); }
  // The config sections are global, so a Pacing call would otherwise carry over into the next
  // test.
  ~GameAdsTest() override { GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt); }

  // Takes the passes first and the cool-down second: Pacing(2, 30) gives two free passes and 30
  // seconds. The other two sections are set to none.
  static void Pacing(int freeTime, int coolDown) {
    GameRewardConfig reward;
    reward.insAdControl = {.coolDown = coolDown, .freeTime = freeTime};
    GameConfigSections::Set(std::nullopt, reward, std::nullopt);
  }
  // The facade and the test share the unit, so the test can end a show that the facade started.
  std::shared_ptr<HeldAdapter> RewardedUnit() {
    auto unit = std::make_shared<HeldAdapter>();
    VOQ::Ad::AddRewardedAdapter(unit, true);
    return unit;
  }
  std::shared_ptr<HeldAdapter> InterstitialUnit() {
    auto unit = std::make_shared<HeldAdapter>();
    VOQ::Ad::AddInterstitialAdapter(unit, true);
    return unit;
  }

  testing::ServerClock server;
  int done = 0;
  int failed = 0;
  // Both add to fixture members, so the expected values of done and failed are running totals over
  // all requests in a test.
  GameAds::Callback onDone = [this] { ++done; };
  GameAds::Callback onFailed = [this] { ++failed; };
};

TEST_F(GameAdsTest, FreePassesAreSpentFirstThenANeverShownAdLetsTheInterstitialThrough) {
  Pacing(2, 30);
  // Asking is not a plain query: each refusal here spends a pass, taking the stored count from 0
  // to 2 before the third call gets through.
  EXPECT_FALSE(GameAds::CanShowInterstitial());
  EXPECT_FALSE(GameAds::CanShowInterstitial());
  EXPECT_EQ(GameData::GetAdInsFree(), 2);
  EXPECT_TRUE(GameAds::CanShowInterstitial());
  EXPECT_TRUE(GameAds::CanShowInterstitial());
  EXPECT_EQ(GameData::GetAdInsFree(), 2) << "passes stop being counted once spent";
}

TEST_F(GameAdsTest, BeforeTheServerTimeIsKnownANeverShownAdStillLetsTheInterstitialThrough) {
  // Unsynced, the server clock reads a few seconds after 1970: no cool-down may be measured from
  // the never-written last ad time.
  server.Unsync();
  // The clock now reads five seconds after its zero. Measured from an unwritten time of zero, that
  // would be 5 s against a cool-down of 30 and the gate would stay shut.
  server.Advance(5);
  Pacing(0, 30);
  EXPECT_TRUE(GameAds::CanShowInterstitial());
}

TEST_F(GameAdsTest, TheCoolDownIsStrictAndRunsFromTheStartOfAnyFullScreenAd) {
  struct Case {
    int coolDown;
    double secondsSinceAd;
    bool allowed;
  };
  // Elapsed time must exceed the cool-down: 60 against 60 is refused and 61 passes. Even a
  // cool-down of 0 refuses at the very moment of the ad.
  const Case cases[] = {
      {60, 60, false}, {60, 61, true}, {30, 10, false},  // a rewarded video 10 s ago blocks
      {0, 0, false},   {0, 1, true},   {30, 3600 * 24, true},
  };
  for (const Case& c : cases) {
    Pacing(0, c.coolDown);
    // Stamps a new ad time for each row, so the time advanced by earlier rows does not count.
    VOQ::Events::OnAdShow(true);
    server.Advance(c.secondsSinceAd);
    EXPECT_EQ(GameAds::CanShowInterstitial(), c.allowed)
        << "cool-down " << c.coolDown << ", ad " << c.secondsSinceAd << " s ago";
  }
}

TEST_F(GameAdsTest, AnAdClosingLeavesTheLastAdTimeAlone) {
  Pacing(0, 60);
  VOQ::Events::OnAdShow(true);
  server.Advance(50);
  VOQ::Events::OnAdShow(false);
  // That makes 61 s since the ad opened, just past the cool-down. Had closing moved the stamp,
  // only 11 s would have passed.
  server.Advance(11);
  EXPECT_TRUE(GameAds::CanShowInterstitial());
}

TEST_F(GameAdsTest, SubscribingTwiceNotesEachAdOnce) {
  // The fixture's constructor has already subscribed once, so this is the second subscription.
  GameAds::InitAdPacing();
  Pacing(0, 60);
  VOQ::Events::OnAdShow(true);
  server.Advance(61);
  EXPECT_TRUE(GameAds::CanShowInterstitial());
}

TEST_F(GameAdsTest, WithoutTheRewardSectionTheGateHasNoPassesAndNoCoolDown) {
  // Pacing is not called in this test, so the reward section is absent; one second is then enough
  // to exceed a cool-down of zero.
  VOQ::Events::OnAdShow(true);
  server.Advance(1);
  EXPECT_TRUE(GameAds::CanShowInterstitial());
  EXPECT_EQ(GameData::GetAdInsFree(), 0);
}

TEST_F(GameAdsTest, EachPlacementReachesTheAdFacadeUnchanged) {
  const auto rewarded = RewardedUnit();
  const auto interstitial = InterstitialUnit();
  // Spelled out as literals rather than taken from the constants, so a changed constant fails the
  // test. Names must match letter for letter, and both lists must keep the same order.
  const std::vector<std::string> videos = {
      "pass_video",         "spiklevel_video",   "chest_video",    "dollor_video",
      "prop_shuffle_video", "prop_remove_video", "prop_back_video"};
  const std::vector<std::string> interstitials = {"pass_ins", "replay_ins", "chest_ins",
                                                  "dollor_ins"};
  const std::vector<std::string_view> videoNames = {
      GameAds::kPassVideo,    GameAds::kSkipLevelVideo,   GameAds::kChestVideo,
      GameAds::kDollorVideo,  GameAds::kPropShuffleVideo, GameAds::kPropRemoveVideo,
      GameAds::kPropBackVideo};
  const std::vector<std::string_view> interstitialNames = {GameAds::kPassIns, GameAds::kReplayIns,
                                                           GameAds::kChestIns, GameAds::kDollorIns};

  engine::ScopedLogCapture log;
  // No show is ended in these loops, so each further request must reach the unit while the one
  // before is still open.
  for (std::string_view name : videoNames) GameAds::PlayVideo(std::string(name), {}, {});
  for (std::string_view name : interstitialNames)
    GameAds::PlayInterstitial(std::string(name), {}, {});
  EXPECT_EQ(rewarded->shownWith, videos);
  EXPECT_EQ(interstitial->shownWith, interstitials);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "展示视频...pass_video"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "展示插屏...pass_ins"));
}

TEST_F(GameAdsTest, OnlyCompletedShowsCountAndEachReachesItsCaller) {
  const auto rewarded = RewardedUnit();
  const auto interstitial = InterstitialUnit();

  GameAds::PlayInterstitial("pass_ins", onDone, onFailed);
  interstitial->Hide();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Stored(), (Counters{1, 1, 0, 1, 0}));

  GameAds::PlayInterstitial("replay_ins", onDone, onFailed);
  interstitial->Fail();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Stored(), (Counters{1, 1, 0, 1, 0})) << "a failed interstitial counts nothing";

  GameAds::PlayVideo("pass_video", onDone, onFailed);
  rewarded->Reward();
  EXPECT_EQ(done, 2);
  // The total is the sum of both kinds: one interstitial and one video make 2.
  EXPECT_EQ(Stored(), (Counters{2, 1, 1, 1, 1}));

  GameAds::PlayVideo("chest_video", onDone, onFailed);
  rewarded->CloseEarly();
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(Stored(), (Counters{2, 1, 1, 1, 1})) << "a video closed early counts nothing";
}

TEST_F(GameAdsTest, AFailedVideoWithNoFallbackCountsNothing) {
  const auto rewarded = RewardedUnit();
  GameAds::PlayVideo("prop_back_video", onDone, onFailed);
  // Only a rewarded unit is registered, and its failure must reach the caller exactly once.
  rewarded->Fail();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(GameData::GetVideoAdCount(), 0);
  EXPECT_EQ(GameData::GetTotalAdCount(), 0);
}

TEST_F(GameAdsTest, WithNoUnitAtAllTheRequestFailsToItsCaller) {
  GameAds::PlayVideo("pass_video", onDone, onFailed);
  GameAds::PlayInterstitial("pass_ins", onDone, onFailed);
  // No unit exists to report anything, and the counts are checked right after the calls, so both
  // failures must arrive before the calls return.
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Stored(), (Counters{0, 0, 0, 0, 0}));
}

TEST_F(GameAdsTest, ARequestSettlesOnceWhateverTheUnitReportsAfterwards) {
  const auto rewarded = RewardedUnit();
  const auto interstitial = InterstitialUnit();

  GameAds::PlayVideo("pass_video", onDone, onFailed);
  // The first report settles the request, so the reward on the next line must change neither
  // count.
  rewarded->CloseEarly();
  rewarded->Reward();
  EXPECT_EQ(done, 0) << "a video closed early pays nothing, even if a reward follows";
  EXPECT_EQ(failed, 1);

  GameAds::PlayVideo("pass_video", onDone, onFailed);
  rewarded->Reward();
  rewarded->Reward();
  rewarded->CloseEarly();
  EXPECT_EQ(done, 1) << "one reward per request";
  EXPECT_EQ(failed, 1);

  GameAds::PlayInterstitial("pass_ins", onDone, onFailed);
  interstitial->Hide();
  interstitial->Fail();
  interstitial->Hide();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(failed, 1);
  // The units reported eight times over three requests, yet only one video and one interstitial
  // count.
  EXPECT_EQ(Stored(), (Counters{2, 1, 1, 1, 1}));
}

TEST_F(GameAdsTest, EmptyCallbacksAreSkippedAndTheShowStillCounts) {
  const auto rewarded = RewardedUnit();
  const auto interstitial = InterstitialUnit();
  GameAds::PlayVideo("pass_video", nullptr, nullptr);
  rewarded->Reward();
  GameAds::PlayInterstitial("pass_ins", nullptr, nullptr);
  // The missing failure callback must be tolerated as well; the video alone makes up the stored
  // counts.
  interstitial->Fail();
  EXPECT_EQ(Stored(), (Counters{1, 0, 1, 0, 1}));
}

TEST_F(GameAdsTest, DayCountersStartOverOnANewServerDayWhileTotalsGoOn) {
  const auto rewarded = RewardedUnit();
  const auto interstitial = InterstitialUnit();
  for (int i = 0; i < 2; ++i) {
    GameAds::PlayInterstitial("pass_ins", {}, {});
    interstitial->Hide();
    GameAds::PlayVideo("pass_video", {}, {});
    rewarded->Reward();
  }
  EXPECT_EQ(Stored(), (Counters{4, 2, 2, 2, 2}));

  server.Advance(12 * 3600);  // midnight of the next server day
  // The day values read 0 before any ad is played on the new day, so the change of date alone is
  // enough.
  EXPECT_EQ(Stored(), (Counters{4, 2, 2, 0, 0}));
  GameAds::PlayInterstitial("chest_ins", {}, {});
  interstitial->Hide();
  EXPECT_EQ(Stored(), (Counters{5, 3, 2, 1, 0}));
}

TEST_F(GameAdsTest, TheCountersAndTheLastAdTimeSurviveARestart) {
  const auto interstitial = InterstitialUnit();
  Pacing(1, 60);
  EXPECT_FALSE(GameAds::CanShowInterstitial());
  // The held unit raises no show event of its own, so the test raises it to stamp the last ad
  // time.
  VOQ::Events::OnAdShow(true);
  GameAds::PlayInterstitial("pass_ins", {}, {});
  interstitial->Hide();

  // From here on the spent pass, the ad time and the counters have to come from storage.
  prefs.Reopen();
  server.Advance(30);
  EXPECT_FALSE(GameAds::CanShowInterstitial()) << "no free pass left, still cooling down";
  EXPECT_EQ(Stored(), (Counters{1, 1, 0, 1, 0}));
  // Together with the 30 s above this makes 61, one second past the cool-down.
  server.Advance(31);
  EXPECT_TRUE(GameAds::CanShowInterstitial());
}

}  // namespace
}  // namespace game
