/*
 * Drives the Bigo and NetMarvel adapters, and in the last test MAX beside them, through fakes of
 * their SDKs. A test loads an ad at some bid, shows it, sends SDK events and then checks
 * callbacks, reports and counters. Events raised on a fake take effect when Frame() runs the
 * main-thread queue, so an expectation placed before it still sees the old state. Outcome
 * callbacks go into one ordered list, because the order of hide, reward and fail is part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/ad_counters.h"
#include "sdk/ads/adapters/bigo_adapter.h"
#include "sdk/ads/adapters/max_reward_video_ad.h"
#include "sdk/ads/adapters/net_marvel_adapter.h"
#include "sdk/core/events.h"
#include "tests/sdk/ads/ad_test_support.h"
#include "tests/sdk/analytics/facade_fixture.h"

namespace VOQ {
namespace {

// GetPrice answers this in place of the bid once the bid reaches the unit's floor, which lets the
// ad beat a network that bids its plain revenue.
constexpr double kFloorReached = BidFloorAd::kFloorReachedPrice;

// The event store of its own keeps the impressions' revenue records off the disk and the network.
class BidFloorAdTest : public testing::FacadeTest, protected testing::AdFixture {
 protected:
  BidFloorAdTest() { Events::onAdShowEvent.Add(showListener_); }
  // The event is static and outlives the fixture, so a listener left behind would write into a
  // destroyed shownEvents.
  ~BidFloorAdTest() override { Events::onAdShowEvent.Remove(showListener_); }

  // The floor is in the unit of revenue, not in the thousandths that bids use: the default of 1.0
  // takes a bid of 1000. The bids of 15 to 100 used with the default stay well under it.
  static ThrottleConfig Unit(double floor = 1.0) {
    ThrottleConfig config;
    config.videoID = "video";
    config.insID = "ins";
    config.openID = "open";
    config.floor = floor;
    // No cap and click limits out of reach, so the throttle stays out of the way unless a test
    // changes a field.
    config.maxDisplay = -1;
    config.illegalClickRate_MinCount = 1000;
    config.illegalMultiClick_MinShowCount = 1000;
    config.SetNetworkNameStr("Bigo#NetMarvel");
    return config;
  }
  // Set up, with its first load request sent (it goes out from the main-thread queue).
  template <class Adapter>
  std::shared_ptr<Adapter> Make(const ThrottleConfig& config = Unit()) {
    auto adapter = std::make_shared<Adapter>();
    adapter->SetupAdapter(config);
    Frame();
    return adapter;
  }
  testing::FakeBigoAd& Bigo(BigoAdKind kind, const std::string& unit) {
    // at() throws for a kind and unit that were not created, so a mistyped unit fails the test
    // instead of driving a new, empty fake.
    return *bigo->ads.at({kind, unit});
  }
  // Finds the latest object made for the placement. A reload makes a new one, so look it up again
  // after a close, or keep the listener of the old one when an event must reach that load.
  testing::FakeNetMarvelJava::Object& Java(const std::string& placement) {
    testing::FakeNetMarvelJava::Object* object = netMarvel->Last(placement);
    if (!object) throw std::runtime_error("no NetMarvel object for " + placement);
    return *object;
  }
  void NetMarvelLoaded(const std::string& placement, double price) {
    // The fake's ready flag is separate from the loaded event, and it is set first so that the
    // adapter finds the object ready when it handles the event.
    Java(placement).ready = true;
    Java(placement).listener->onAdLoaded(price);
    // The frame also delivers what other fakes have queued by now. Some tests call Loaded on the
    // Bigo fake just before this helper and rely on it.
    Frame();
  }
  // Records the outcome callbacks of a show, in order.
  void Show(iRewarVideoAd& ad, const std::string& scene) {
    ad.Show(scene, Record("reward"), Record("fail"), Record("hide"));
  }
  void Show(iInterstitialAd& ad, const std::string& scene) {
    ad.Show(scene, Record("fail"), Record("hide"));
  }
  std::function<void(const std::string&)> Record(const char* what) {
    // The parentheses make the inner sum a std::string first. Without them, what + " " would add
    // two pointers and not compile.
    return [this, what](const std::string& scene) { outcome.push_back(what + (" " + scene)); };
  }
  // An early close passes the marker to the fail callback where the placement would otherwise
  // stand, so a caller can tell it from a show that could not start.
  static std::string ClosedEarly() { return "fail " + std::string(kClosedEarlyMarker); }

  std::vector<std::string> outcome;
  // Gets true when an ad comes up and false when it goes away.
  std::vector<bool> shownEvents;

 private:
  Delegate<bool> showListener_ =
      Delegate<bool>::Keyed(this, [this](bool shown) { shownEvents.push_back(shown); });
};

TEST_F(BidFloorAdTest, ABidInThousandthsIsTheRevenueAndReachingTheFloorPrices99999) {
  struct Case {
    const char* network;
    double price;
    double floor;
    double revenue;
    double answered;
  };
  // A bid of 1500 is a revenue of 1.5. Against a floor of 2.0 the price answered is 1.5 itself.
  // Against 1.0 it is the floor price, and so it is against 1.5, because a bid equal to the floor
  // counts as reaching it.
  const Case cases[] = {
      {"Bigo", 1500, 1.0, 1.5, kFloorReached}, {"Bigo", 1500, 2.0, 1.5, 1.5},
      {"Bigo", 1500, 1.5, 1.5, kFloorReached}, {"NetMarvel", 2500, 2.0, 2.5, kFloorReached},
      {"NetMarvel", 2500, 3.0, 2.5, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.network) + " floor " + std::to_string(c.floor));
    std::shared_ptr<BidFloorAd> ad;
    if (std::string(c.network) == "Bigo") {
      auto bigoAd = Make<BigoRewardVideoAdapter>(Unit(c.floor));
      Bigo(BigoAdKind::Rewarded, "video").Loaded(c.price);
      EXPECT_EQ(bigoAd->GetAdInfo().revenue, 0) << "callbacks wait for the main-thread queue";
      Frame();
      ad = bigoAd;
    } else {
      auto nmAd = Make<NMVideoAd>(Unit(c.floor));
      NetMarvelLoaded("video", c.price);
      ad = nmAd;
    }
    // Revenue keeps the real bid even where the price answered is the floor price, so the two must
    // not be mixed up when an impression's worth is reported.
    EXPECT_DOUBLE_EQ(ad->GetAdInfo().revenue, c.revenue);
    EXPECT_EQ(ad->GetLoadedNetwork(), c.network);
    EXPECT_DOUBLE_EQ(ad->GetPrice("pass_video"), c.answered);
  }
}

TEST_F(BidFloorAdTest, ABigoAdWithoutABidIsWorthNothing) {
  auto ad = Make<BigoInterstitialAdapter>(Unit(0.5));
  Bigo(BigoAdKind::Interstitial, "ins").Loaded(std::nullopt);
  Frame();
  // Having no bid does not make the ad unusable. It stays ready with a price of 0, which differs
  // from the -1 of a unit that the throttle refuses.
  EXPECT_TRUE(ad->IsReady());
  EXPECT_EQ(ad->GetPrice("pass_ins"), 0);
}

TEST_F(BidFloorAdTest, FailedLoadsWaitTwoToTheFailuresUpToSixtyFourSeconds) {
  auto ad = Make<BigoRewardVideoAdapter>();
  testing::FakeBigoAd& bigoAd = Bigo(BigoAdKind::Rewarded, "video");
  ASSERT_EQ(bigoAd.loads, 1);
  std::vector<int> waits;
  for (int failure = 0; failure < 8; ++failure) {
    bigoAd.Emit([](BigoAdListener& l) { l.OnAdLoadFailed({1001, "no fill"}); });
    Frame();
    // Read after the frame that handled the failure, so the loop below counts just the load that
    // the retry starts.
    const int before = bigoAd.loads;
    int waited = 0;
    // The bound ends the loop if no retry comes. The wait is then recorded as 100 and the
    // comparison below fails, where the test would otherwise hang.
    while (bigoAd.loads == before && waited < 100) {
      frames.Step(1.0);
      ++waited;
    }
    waits.push_back(waited);
  }
  // The wait is two to the number of failures in a row: the first gives 2, the sixth 64. The
  // seventh would give 128 and is held at 64.
  EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64, 64}));
  bigoAd.Loaded(100);
  Frame();
  EXPECT_EQ(ad->retryCount(), 0);
}

TEST_F(BidFloorAdTest, ResumingWhileAnAdIsShowingClosesItOnceAndALateDismissalDoesNothing) {
  auto ad = Make<BigoInterstitialAdapter>();
  testing::FakeBigoAd& bigoAd = Bigo(BigoAdKind::Interstitial, "ins");
  bigoAd.Loaded(20);
  Frame();
  Show(*ad, "pass_ins");
  EXPECT_EQ(bigoAd.shows, 1);
  EXPECT_TRUE(ad->ConsumeShowStarted());
  bigoAd.Emit([](BigoAdListener& l) { l.OnAdShown(); });
  Frame();
  ASSERT_TRUE(ad->isShowing());

  ad->SetPaused(true);
  EXPECT_TRUE(outcome.empty()) << "pausing leaves the ad alone";
  // No dismissal has arrived from the SDK at this point. Coming back from the pause with an ad
  // marked as showing is taken as its close, so the caller still gets an answer.
  ad->SetPaused(false);
  Frame();
  EXPECT_EQ(outcome, std::vector<std::string>{"hide pass_ins"});
  EXPECT_EQ(bigoAd.loads, 2) << "reloaded";
  EXPECT_EQ(shownEvents, (std::vector<bool>{true, false}));

  // The real dismissal and a second resume both come after the close is settled. Neither may call
  // hide, start a load or raise the event again.
  bigoAd.Emit([](BigoAdListener& l) { l.OnAdDismissed(); });
  ad->SetPaused(false);
  Frame();
  EXPECT_EQ(outcome, std::vector<std::string>{"hide pass_ins"});
  EXPECT_EQ(bigoAd.loads, 2);
  EXPECT_EQ(shownEvents, (std::vector<bool>{true, false}));
}

TEST_F(BidFloorAdTest, ARewardedCloseGivesTheRewardOnlyToItsOwnShow) {
  enum class Event { Reward, Close };
  struct Case {
    const char* what;
    bool bigo;
    std::vector<Event> events;
    std::vector<std::string> outcome;
  };
  const std::string hide = "hide pass_video";
  const std::string reward = "reward pass_video";
  // In these rows hide comes first, even when the reward event arrived before the close: the
  // reward is held until the close settles the show. The networks differ when the reward is late.
  // Bigo has then already failed the show with the marker and still pays it afterwards, while
  // NetMarvel does not.
  const Case cases[] = {
      {"Bigo, reward then close", true, {Event::Reward, Event::Close}, {hide, reward}},
      // Bigo's late reward still pays the show it belongs to.
      {"Bigo, close then reward",
       true,
       {Event::Close, Event::Reward},
       {hide, ClosedEarly(), reward}},
      {"Bigo, close without reward", true, {Event::Close}, {hide, ClosedEarly()}},
      {"Bigo, a reward repeated pays once",
       true,
       {Event::Reward, Event::Reward, Event::Close, Event::Reward},
       {hide, reward}},
      {"NetMarvel, reward then close", false, {Event::Reward, Event::Close}, {hide, reward}},
      // NetMarvel's close already gave the outcome: a reward after it pays nothing.
      {"NetMarvel, close then reward", false, {Event::Close, Event::Reward}, {hide, ClosedEarly()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ad holds static state, which would carry over from one row to the next.
    Ad::Reset();
    outcome.clear();
    std::function<void(Event)> emit;
    std::shared_ptr<iRewarVideoAd> ad;
    if (c.bigo) {
      auto bigoAd = Make<BigoRewardVideoAdapter>();
      testing::FakeBigoAd& fake = Bigo(BigoAdKind::Rewarded, "video");
      fake.Loaded(20);
      emit = [&fake](Event e) {
        fake.Emit(
            [e](BigoAdListener& l) { e == Event::Reward ? l.OnAdRewarded() : l.OnAdDismissed(); });
      };
      ad = bigoAd;
    } else {
      auto nmAd = Make<NMVideoAd>();
      NetMarvelLoaded("video", 20);
      // Held on purpose instead of being looked up for each event. The close makes the adapter
      // reload into a new object, so a lookup after it would hand the late reward to the next
      // load's listener.
      const std::shared_ptr<JavaAdListenerProxy> proxy = Java("video").listener;
      emit = [proxy](Event e) { e == Event::Reward ? proxy->onReward() : proxy->onAdClosed(); };
      ad = nmAd;
    }
    Frame();
    Show(*ad, "pass_video");
    for (Event e : c.events) {
      emit(e);
      // One frame for each event, so that the adapter has finished with a close before the late
      // reward arrives.
      Frame();
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

TEST_F(BidFloorAdTest, NothingOfAnEarlierShowPaysALaterOne) {
  auto ad = Make<BigoRewardVideoAdapter>();
  testing::FakeBigoAd& bigoAd = Bigo(BigoAdKind::Rewarded, "video");
  bigoAd.Emit([](BigoAdListener& l) { l.OnAdRewarded(); });  // with no show of ours
  bigoAd.Loaded(20);
  Frame();
  Show(*ad, "first");
  bigoAd.Emit([](BigoAdListener& l) { l.OnAdDismissed(); });  // closed early: may still be paid
  Frame();
  bigoAd.Loaded(20);
  Frame();
  // The first show was closed early and could still have been paid. Starting another must end that
  // claim, and must not inherit the stray reward sent before either show.
  Show(*ad, "second");
  bigoAd.Emit([](BigoAdListener& l) { l.OnAdDismissed(); });
  Frame();
  // Two hides and two markers with no reward between them: neither show was paid.
  EXPECT_EQ(outcome,
            (std::vector<std::string>{"hide first", ClosedEarly(), "hide second", ClosedEarly()}));
}

TEST_F(BidFloorAdTest, AUnitTheThrottleRefusesAtSetUpMakesNoNetMarvelObject) {
  ThrottleConfig capped = Unit();
  // A cap of 0 refuses the unit before it has shown anything, so set-up itself must stop short of
  // loading.
  capped.maxDisplay = 0;
  auto ad = Make<NMVideoAd>(capped);
  EXPECT_TRUE(netMarvel->objects.empty());
  EXPECT_FALSE(ad->IsReady());
  EXPECT_EQ(ad->GetPrice("pass_video"), -1);
  // An empty placement gets the same refusal, since the cap does not depend on the placement.
  EXPECT_EQ(ad->GetPrice({}), -1);
  EXPECT_EQ(reports->steps, std::vector<std::string>{}) << "nothing was requested";
}

TEST_F(BidFloorAdTest, EachNetMarvelLoadMakesANewObjectForThePlacement) {
  auto ad = Make<NMInterstitiaAd>();
  ASSERT_EQ(netMarvel->objects.size(), 1u);
  EXPECT_EQ(netMarvel->objects[0]->javaClass, kNetMarvelInterstitialClass);
  // The listener goes on before load, so a result that comes back at once has somewhere to go.
  EXPECT_EQ(netMarvel->objects[0]->calls, (std::vector<std::string>{"setListener", "load"}));
  NetMarvelLoaded("ins", 15);
  Show(*ad, "pass_ins");
  Java("ins").listener->onAdShow();
  Java("ins").listener->onAdClosed();
  Frame();
  EXPECT_EQ(outcome, std::vector<std::string>{"hide pass_ins"});
  ASSERT_EQ(netMarvel->objects.size(), 2u) << "the reload made a new object";
  EXPECT_EQ(netMarvel->objects[1]->calls, (std::vector<std::string>{"setListener", "load"}));
}

TEST_F(BidFloorAdTest, AnImpressionIsCountedAndReportedUnderItsLoadsShowId) {
  auto rewarded = Make<BigoRewardVideoAdapter>();
  auto interstitial = Make<NMInterstitiaAd>();
  Bigo(BigoAdKind::Rewarded, "video").Loaded(20);
  NetMarvelLoaded("ins", 15);
  // Both IDs are read after the loads and before the shows, because a reload gives the adapter a
  // new ID and the impression must carry the one of the load that filled it.
  const std::string rewardedShow = rewarded->GetShowId();
  const std::string interstitialShow = interstitial->GetShowId();
  ASSERT_NE(rewardedShow, interstitialShow);

  Show(*rewarded, "pass_video");
  Bigo(BigoAdKind::Rewarded, "video").Emit([](BigoAdListener& l) { l.OnAdShown(); });
  Show(*interstitial, "pass_ins");
  Java("ins").listener->onAdShow();
  Frame();
  EXPECT_EQ(AdCounters::ShowCount(), 2);
  EXPECT_EQ(AdCounters::DailyShowCount(), 2);
  // The interstitial counts in the two totals above but not here.
  EXPECT_EQ(AdCounters::RewardShowCount(), 1);
  std::vector<std::string> impressions;
  // steps and showIds run in parallel: entry i of one belongs to entry i of the other. Comparing
  // rfind at position 0 with 0 tests for a prefix.
  for (size_t i = 0; i < reports->steps.size(); ++i)
    if (reports->steps[i].rfind("impression", 0) == 0)
      impressions.push_back(reports->steps[i] + " " + reports->showIds[i]);
  EXPECT_EQ(impressions, (std::vector<std::string>{"impression pass_video " + rewardedShow,
                                                   "impression pass_ins " + interstitialShow}));
}

TEST_F(BidFloorAdTest, AShowWithNothingReadyFailsAtOnce) {
  auto ad = Make<BigoRewardVideoAdapter>();
  Show(*ad, "pass_video");
  // Checked with no frame in between: a show that cannot start answers its caller directly, not
  // through the queue.
  EXPECT_EQ(outcome, std::vector<std::string>{"fail pass_video"});
  EXPECT_EQ(Bigo(BigoAdKind::Rewarded, "video").shows, 0);
  EXPECT_EQ(reports->steps.back(), "trigger_failed pass_video");
}

TEST_F(BidFloorAdTest, ThePriceRuleDecidesAcrossTheThreeNetworks) {
  struct Case {
    double maxRevenue;
    double bigoBid;       // thousandths; Bigo's floor is 0.05
    double netMarvelBid;  // thousandths; NetMarvel's floor is 0.03
    const char* winner;
  };
  // In the second row the bids are worth 0.03 and 0.02, both below their floors, so plain revenue
  // decides and MAX wins at 0.04. In the fourth, 60 is 0.06 and reaches Bigo's 0.05, so the floor
  // price beats MAX at 0.2. In the last, both answer the same floor price and the tie goes to the
  // adapter added first.
  const Case cases[] = {
      {0.02, 30, 20, "Bigo"},       // below both floors: the highest revenue
      {0.04, 30, 20, "AppLovin"},   //
      {0.04, 30, 35, "NetMarvel"},  // NetMarvel's bid reaches its floor
      {0.2, 60, 20, "Bigo"},        // a floor reached beats a higher revenue
      {0.2, 60, 35, "NetMarvel"},   // both reached: the earlier in the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner + (" over MAX at " + std::to_string(c.maxRevenue)));
    Ad::Reset();
    // The bidding count below must cover this row alone.
    reports->biddings.clear();
    ThrottleConfig local = Unit();
    local.isDefault = true;
    auto maxAd = std::make_shared<MaxRewardVideoAd>();
    maxAd->SetupAdapter(local);
    Ad::AddRewardedAdapter(maxAd, true);
    // NetMarvel is added ahead of Bigo. This order settles the tie in the last row and is the
    // order of the reported bids, so swapping the two lines breaks both expectations.
    Ad::AddRewardedAdapter(Make<NMVideoAd>(Unit(0.03)), false);
    Ad::AddRewardedAdapter(Make<BigoRewardVideoAdapter>(Unit(0.05)), true);
    // MAX takes its revenue as it is, while the two bids below are in thousandths. The frame
    // inside NetMarvelLoaded delivers the three loads together.
    max->Loaded(MaxAdFormat::Rewarded, "video", c.maxRevenue);
    Bigo(BigoAdKind::Rewarded, "video").Loaded(c.bigoBid);
    NetMarvelLoaded("video", c.netMarvelBid);

    Ad::ShowVideo("pass_video", nullptr, nullptr);
    ASSERT_NE(Ad::RewardVideo(), nullptr);
    EXPECT_EQ(Ad::RewardVideo()->GetLoadedNetwork(), c.winner);
    ASSERT_EQ(reports->biddings.size(), 1u);
    std::vector<std::string> networks;
    for (const AdBid& bid : reports->biddings[0].bids) networks.push_back(bid.source);
    EXPECT_EQ(networks, (std::vector<std::string>{"AppLovin", "NetMarvel", "Bigo"}));
    const bool shownByMax = !max->shows.empty();
    EXPECT_EQ(shownByMax, std::string(c.winner) == "AppLovin");
    // Left in place, a show by MAX would make the next row believe that MAX had shown again.
    max->shows.clear();
  }
}

}  // namespace
}  // namespace VOQ
