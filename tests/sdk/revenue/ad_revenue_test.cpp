/*
 * Follows the revenue of an ad impression from the vendor's callback to its listeners: the event
 * store, Firebase, AppsFlyer, Mintegral and the SDK's own revenue event. Tests that go through the
 * facade start it first, emit a vendor callback and then run a frame, because the reports are made
 * on the main thread. Others call the Firebase and AppsFlyer steps directly to pin their
 * thresholds and rounding. Those steps share stored totals in AdCounters, so earlier impressions
 * influence later events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/ad_revenue_info.h"
#include "sdk/analytics/appsflyer_adapter.h"
#include "sdk/core/events.h"
#include "tests/sdk/ads/ad_test_support.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/revenue/revenue_fixture.h"
#include "tests/sdk/vendors/vendor_fixture.h"

namespace VOQ {
namespace {

using Texts = AdRevenueTexts;
using testing::FakeMaxSdk;

// Joins the fake vendors, the facade and the recorders, and collects what Events::onRevenuePaid
// delivers in paid.
class AdRevenueTest : public testing::FacadeTest,
                      protected testing::AdFixture,
                      protected testing::RevenueRecorders {
 protected:
  AdRevenueTest() {
    VOQConfig c;
    c.maxAppKey = "a-max-key";
    c.videoUnitId = "video";
    c.insUnitId = "ins";
    config.emplace(c);
    // Events::onRevenuePaid is shared by the whole process and the callback captures this, so the
    // fixture's address is used as the key under which the destructor takes it off again.
    Events::onRevenuePaid.Add(
        Delegate<double>::Keyed(this, [this](double r) { paid.push_back(r); }));
  }
  ~AdRevenueTest() override { Events::onRevenuePaid.Remove(Delegate<double>::Keyed(this, {})); }

  // The facade with its MAX adapters, as after start-up.
  void StartAds() {
    // The order matters: Init sets up the facade, the SDK then reports that it has initialized,
    // and the frame runs the work queued by that report. Before the frame there may be no rewarded
    // adapter.
    Ad::Init();
    max->initialized();
    Frame();
    ASSERT_NE(Ad::RewardVideo(), nullptr);
  }
  void StartFirebase() {
    testing::StartFirebase(world, [this] { Frame(); });
  }
  // Fills the fields that the stored record copies, so a test can tell a copied value from an
  // empty one. The revenue is in whole currency units for one impression, not per thousand.
  static MaxAdInfo Impression(const std::string& unit, const std::string& format, double revenue) {
    MaxAdInfo info = FakeMaxSdk::Info(unit, revenue, "AppLovin");
    info.adFormat = format;
    info.networkPlacement = "placement-7";
    info.placement = "pass_video";
    info.creativeIdentifier = "creative-3";
    info.revenuePrecision = "exact";
    info.dspName = "dsp";
    info.waterfallInfo = {{"name", "default"}, {"latency", 12}};
    return info;
  }
  // MAX pays the impression's revenue, as it does from its own thread.
  void Pay(MaxAdFormat format, const MaxAdInfo& info) {
    // Emitting only queues the handling; a test must call Frame() before it looks at the reports.
    max->Emit(format,
              [&](MaxFullScreenListener& l) { l.OnAdRevenuePaid(info.adUnitIdentifier, info); });
  }
  // Keeps the stored order, so records can be matched to impressions by index.
  std::vector<testing::StoredEvent> StoredNamed(std::string_view name) const {
    std::vector<testing::StoredEvent> found;
    for (const testing::StoredEvent& event : Stored())
      if (event.name == name) found.push_back(event);
    return found;
  }
  double Cache() const { return AdCounters::tRoasCache(); }

  std::optional<ScopedConfig> config;
  std::vector<double> paid;
};

TEST_F(AdRevenueTest, AMaxImpressionIsReportedToEveryListenerOnTheNextFrame) {
  StartAds();
  StartFirebase();
  Pay(MaxAdFormat::Rewarded, Impression("video", "REWARDED", 0.0123));
  EXPECT_TRUE(StoredNamed(Texts::kMaxRevenueEvent).empty()) << "waits for the main thread";
  EXPECT_TRUE(appsFlyer->events().empty());
  Frame();

  const std::vector<testing::StoredEvent> records = StoredNamed(Texts::kMaxRevenueEvent);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].sentAtOnce);
  const nlohmann::ordered_json& info = records[0].info;
  std::vector<std::string> keys;
  for (const auto& item : info.items()) keys.push_back(item.key());
  // Cutting to the first 11 keeps the check on this record's own keys and their order, whatever
  // the store adds behind them.
  keys.resize(std::min<size_t>(keys.size(), 11));  // the event store appends its own keys
  EXPECT_EQ(keys,
            (std::vector<std::string>{"requestCode", "AdUnitIdentifier", "AdFormat", "NetworkName",
                                      "NetworkPlacement", "Placement", "CreativeIdentifier",
                                      "Revenue", "RevenuePrecision", "DspName", "WaterfallInfo"}));
  EXPECT_EQ(info["requestCode"], Ad::RewardVideo()->GetShowId());
  EXPECT_EQ(info["AdUnitIdentifier"], "video");
  EXPECT_EQ(info["NetworkName"], "AppLovin");
  EXPECT_DOUBLE_EQ(info["Revenue"].get<double>(), 0.0123);
  EXPECT_EQ(info["WaterfallInfo"]["latency"], 12);

  const auto impressions = FirebaseEvents(Texts::kFirebaseRevenueEvent);
  ASSERT_EQ(impressions.size(), 1u);
  const FirebaseParameters& p = impressions[0].parameters;
  EXPECT_DOUBLE_EQ(testing::Number(p, Texts::kFirebaseValueParameter), 0.0123);
  EXPECT_EQ(testing::Label(p, Texts::kFirebaseCurrencyParameter), "USD");
  EXPECT_EQ(testing::Label(p, Texts::kFirebaseNetworkParameter), "AppLovin");
  EXPECT_EQ(testing::Label(p, Texts::kFirebaseFormatParameter), "REWARDED");
  // 0.0123 is over the one-cent threshold by itself, so the accumulated event goes out with the
  // first impression.
  EXPECT_EQ(FirebaseEvents(Texts::kAccumulatedRevenueEvent).size(), 1u);

  EXPECT_EQ(paid, std::vector<double>{0.0123});

  // One impression on the first active day gives three events: the plain one, the per-mille one
  // (0.0123 is 12 whole thousandths) and the first-day total rounded to cents.
  EXPECT_EQ(AfNames(),
            (std::vector<std::string>{"ad_revenue", "ad_revenue_pm_12", "ad_revenue_day1_0.01"}));
  const auto revenue = AfEvents("ad_revenue");
  EXPECT_EQ(testing::Value(revenue[0].values, Texts::kAfCurrencyKey), "USD");
  EXPECT_EQ(testing::Value(revenue[0].values, Texts::kAfRevenueKey), "0.0123");
  // The per-mille event carries the whole thousandths times 100, so 12 becomes 1200, while the
  // first-day event carries whole cents, so 0.01 becomes 1.
  EXPECT_EQ(testing::Value(AfEvents("ad_revenue_pm_12")[0].values, Texts::kAfRevenueKey), "1200");
  EXPECT_EQ(testing::Value(AfEvents("ad_revenue_day1_0.01")[0].values, Texts::kAfRevenueKey), "1");
  EXPECT_TRUE(mintegral->reports().empty()) << "Mintegral is off unless the strategy says so";
}

TEST_F(AdRevenueTest, EachFormatTakesTheShowIdOfItsCurrentAdapter) {
  StartAds();
  Pay(MaxAdFormat::Interstitial, Impression("ins", "INTER", 0.02));
  // No app-open adapter exists in this setup, yet the impression must still be reported and paid,
  // with an empty requestCode.
  Pay(MaxAdFormat::AppOpen, Impression("open", "APPOPEN", 0.03));
  Frame();
  const auto records = StoredNamed(Texts::kMaxRevenueEvent);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].info["requestCode"], Ad::Interstitial()->GetShowId());
  EXPECT_EQ(records[1].info["requestCode"], "") << "no app-open adapter: no show id";
  EXPECT_EQ(paid, (std::vector<double>{0.02, 0.03}));
}

TEST_F(AdRevenueTest, ABannerImpressionTakesTheShowIdOfItsLatestShow) {
  StartAds();
  ASSERT_NE(Ad::Banner(), nullptr);
  // The show comes first so that there is a show id for the revenue record to take.
  Ad::Banner()->Show("main_banner", nullptr, nullptr);
  MaxAdInfo info = Impression("banner", "BANNER", 0.004);
  // Banners have a listener type of their own, so this path is separate from Pay, but the reports
  // that follow are the same.
  max->EmitBanner([&](MaxBannerListener& l) { l.OnBannerRevenuePaid("banner", info); });
  Frame();
  const auto records = StoredNamed(Texts::kMaxRevenueEvent);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].info["requestCode"], Ad::Banner()->GetShowId());
  EXPECT_EQ(records[0].info["AdFormat"], "BANNER");
  EXPECT_EQ(paid, std::vector<double>{0.004});
  EXPECT_EQ(AfEvents("ad_revenue").size(), 1u);
}

// These two networks make no revenue callback here: their revenue is reported when the ad is
// shown, from the price given at load.
TEST_F(AdRevenueTest, BigoAndNetMarvelImpressionsRunTheirOwnChainWithoutTheRevenueEvent) {
  StartFirebase();
  AdEnvironment environment = AdEnvironment::Current();
  environment.fetchStrategy = [](std::string_view biz, AdEnvironment::StrategyDone done) {
    // Answers just the request for network units; other configuration requests fail, which leaves
    // those settings at their defaults.
    if (biz != Ad::kNetworkUnitsBizCode) return done(false, {});
    done(true, {OrbData{"n", "", {{std::string(Ad::kNetworkUnitsKey), R"({"units": [
        {"networkNameStr": "NetMarvel", "appkey": "nm", "insID": "nm-ins", "floor": 1},
        {"networkNameStr": "Bigo", "appkey": "bigo", "videoID": "bigo-video", "floor": 1}]})"}}}});
  };
  AdEnvironment::Set(environment);
  Ad::Init();
  // The Bigo ad objects looked up below exist only after its SDK has reported that it is ready and
  // a frame has run.
  bigo->finished();
  Frame();
  testing::FakeBigoAd& bigoVideo = *bigo->ads.at({BigoAdKind::Rewarded, "bigo-video"});
  // The price is per thousand impressions, so 12.3 becomes a revenue of 0.0123 for the one that is
  // shown.
  bigoVideo.Loaded(12.3);
  testing::FakeNetMarvelJava::Object& nmIns = *netMarvel->Last("nm-ins");
  nmIns.ready = true;
  nmIns.listener->onAdLoaded(2);
  Frame();
  ASSERT_NE(Ad::RewardVideo(), nullptr);
  // Both ids are read before the shows, so the expected values do not depend on which adapter the
  // facade picks afterwards.
  const std::string bigoShow = Ad::RewardVideo()->GetShowId();
  const std::string nmShow = Ad::InterstitialAdapters()[0]->GetShowId();
  Ad::ShowVideo("pass_video", nullptr, nullptr);
  bigoVideo.Emit([](BigoAdListener& l) { l.OnAdShown(); });
  Ad::ShowInterstitial("pass_ins", nullptr, nullptr);
  nmIns.listener->onAdShow();
  Frame();

  const auto records = StoredNamed(Texts::kNetworkRevenueEvent);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].info["requestCode"], bigoShow);
  EXPECT_EQ(records[0].info["NetworkName"], "Bigo");
  EXPECT_EQ(records[0].info["AdFormat"], "REWARDED");
  EXPECT_DOUBLE_EQ(records[0].info["Revenue"].get<double>(), 0.0123);
  EXPECT_TRUE(records[0].info["AdUnitIdentifier"].is_null()) << "left empty by hand";
  EXPECT_EQ(records[1].info["requestCode"], nmShow);
  EXPECT_EQ(records[1].info["NetworkName"], "NetMarvel");
  EXPECT_EQ(FirebaseEvents(Texts::kFirebaseRevenueEvent).size(), 2u);
  EXPECT_EQ(AfEvents("ad_revenue").size(), 2u);
  // Only the Bigo impression falls on 12 whole thousandths; the NetMarvel one has another price
  // and so another event name.
  EXPECT_EQ(AfEvents("ad_revenue_pm_12").size(), 1u);
  EXPECT_TRUE(paid.empty()) << "the SDK's revenue event is MAX's alone";
}

TEST_F(AdRevenueTest, WithoutFirebaseOnlyTheFirebaseStepsAreSkipped) {
  StartAds();
  // A cache of 0.005 plus 0.5 would be sent and cleared if Firebase were running. Without it the
  // step must not touch the cache, or that revenue would be lost unreported.
  AdCounters::SettRoasCache(0.005);
  Pay(MaxAdFormat::Rewarded, Impression("video", "REWARDED", 0.5));
  Frame();
  EXPECT_TRUE(firebase->events().empty());
  EXPECT_DOUBLE_EQ(Cache(), 0.005) << "the cache is left as it was";
  EXPECT_EQ(StoredNamed(Texts::kMaxRevenueEvent).size(), 1u);
  EXPECT_EQ(paid, std::vector<double>{0.5});
  EXPECT_EQ(AfEvents("ad_revenue").size(), 1u);
}

TEST_F(AdRevenueTest, ASecondInitDoesNotReportRevenueTwice) {
  StartAds();
  // Initializing again must not register the listeners a second time, as one impression would then
  // be paid and stored twice.
  Ad::Init();
  max->initialized();
  Frame();
  Pay(MaxAdFormat::Rewarded, Impression("video", "REWARDED", 0.02));
  Frame();
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_EQ(StoredNamed(Texts::kMaxRevenueEvent).size(), 1u);
}

TEST_F(AdRevenueTest, MintegralHearsEveryMaxImpressionWhenTheStrategySwitchesItOn) {
  AdEnvironment environment;
  // Turns the Mintegral switch on through the common configuration, the one request answered here.
  environment.fetchStrategy = [](std::string_view biz, AdEnvironment::StrategyDone done) {
    if (biz != Ad::kCommonConfigBizCode) return done(false, {});
    OrbData entry;
    entry.vid = "v1";
    entry.fields.push_back({std::string(Ad::kCommonConfigKey), R"({"mtgRoasOpen":true})"});
    done(true, {entry});
  };
  SetEnvironment(environment);
  auto native = std::make_shared<testing::FakeAppsFlyer>();
  // The AppsFlyer adapter must exist before the impression, because the Mintegral report carries
  // its device id as the attribution user.
  world.CreateObject("AppsFlyer").AddComponent<VOQAppsflyerAdapter>(native);
  StartAds();
  Ad::Init();  // the configuration arrives again: still one Mintegral report per impression
  Pay(MaxAdFormat::Interstitial, Impression("ins", "INTER", 0.04));
  Frame();

  const auto heard = mintegral->reports();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].attributionPlatform, "AppsFlyer");
  EXPECT_EQ(heard[0].attributionUserId, "af-device-1");
  EXPECT_EQ(heard[0].adInfo.adUnitIdentifier, "ins");
  EXPECT_DOUBLE_EQ(heard[0].adInfo.revenue, 0.04);
  EXPECT_EQ(paid.size(), 1u) << "the main chain runs once beside it";
}

// Firebase hears about revenue in sums: each amount joins the stored cache, and once the sum
// reaches 0.01 it is sent as one event and the cache returns to zero. A sum above 1 is cleared
// without being sent.
TEST_F(AdRevenueTest, AccumulatedRevenueIsReportedOnceItReachesOneCent) {
  StartFirebase();
  struct Case {
    const char* name;
    std::vector<double> impressions;
    std::vector<double> reported;
    double cacheAfter;
  };
  // The edges are inclusive: 0.01 and 1.0 are both reported. In the last case 0.004 waits, then
  // goes out with 0.5 as 0.504.
  const Case cases[] = {
      {"three small ones add up", {0.004, 0.004, 0.004}, {0.012}, 0},
      {"two small ones stay cached", {0.004, 0.004}, {}, 0.008},
      {"exactly one cent", {0.01}, {0.01}, 0},
      {"a whole unit is still reported", {1.0}, {1.0}, 0},
      {"above a whole unit is dropped", {1.5}, {}, 0},
      {"a cached rest joins the next", {0.004, 0.5}, {0.504}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cache is stored, so a rest of 0.008 from one case would otherwise be added to the next.
    AdCounters::SettRoasCache(0);
    // The recorder keeps the events of earlier cases; those from this index on belong to the
    // current one.
    const size_t before = FirebaseEvents(Texts::kAccumulatedRevenueEvent).size();
    for (const double revenue : c.impressions) Ad::CheckTaichiTroasFirebaseAdRevenueEvent(revenue);
    const auto events = FirebaseEvents(Texts::kAccumulatedRevenueEvent);
    std::vector<double> reported;
    for (size_t i = before; i < events.size(); ++i) {
      reported.push_back(testing::Number(events[i].parameters, Texts::kFirebaseValueParameter));
      EXPECT_EQ(testing::Label(events[i].parameters, Texts::kFirebaseCurrencyParameter), "USD");
    }
    // Stops the test here when the sizes differ, since the loop below indexes both lists together.
    ASSERT_EQ(reported.size(), c.reported.size());
    for (size_t i = 0; i < reported.size(); ++i) EXPECT_NEAR(reported[i], c.reported[i], 1e-12);
    EXPECT_NEAR(Cache(), c.cacheAfter, 1e-12);
  }
  // The analytics copy of the accumulated event.
  const auto tracked = StoredNamed(Texts::kAccumulatedRevenueEvent);
  ASSERT_FALSE(tracked.empty());
  // The first stored copy comes from the first case, and its amount is text, not a number.
  EXPECT_EQ(tracked[0].info[std::string(Texts::kAccumulatedRevenueKey)], "0.012");
}

TEST_F(AdRevenueTest, TheCacheSurvivesARestart) {
  StartFirebase();
  Ad::CheckTaichiTroasFirebaseAdRevenueEvent(0.004);
  prefs.Reopen();
  // 0.007 alone is under a cent. The event appears because the 0.004 from before the restart is
  // read back, making 0.011.
  Ad::CheckTaichiTroasFirebaseAdRevenueEvent(0.007);
  EXPECT_EQ(FirebaseEvents(Texts::kAccumulatedRevenueEvent).size(), 1u);
  EXPECT_EQ(Cache(), 0);
}

// The name and value use thousandths rounded down: 0.0123 gives 12 and 1200, while 0.0008 gives 0
// and no event. Large amounts are not capped, and negative or NaN revenue sends the plain event
// alone.
TEST_F(AdRevenueTest, PerMilleEventNamesTheWholeThousandths) {
  SetActiveDay(5);  // no first-day events
  struct Case {
    double revenue;
    std::vector<std::string> names;
    std::string value;
  };
  const Case cases[] = {
      {0.0008, {"ad_revenue"}, ""},
      {0.001, {"ad_revenue", "ad_revenue_pm_1"}, "100"},
      {0.0123, {"ad_revenue", "ad_revenue_pm_12"}, "1200"},
      {2.5, {"ad_revenue", "ad_revenue_pm_2500"}, "250000"},
      {-0.5, {"ad_revenue"}, ""},
      {std::nan(""), {"ad_revenue"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revenue);
    const size_t before = appsFlyer->events().size();
    Ad::TrackRevenueToAF(c.revenue);
    const auto events = appsFlyer->events();
    std::vector<std::string> names;
    for (size_t i = before; i < events.size(); ++i) names.push_back(events[i].name);
    EXPECT_EQ(names, c.names);
    // With two names the per-mille event is the last one, so its value can be read from the back
    // of the list.
    if (names.size() == 2) {
      EXPECT_EQ(testing::Value(events.back().values, Texts::kAfRevenueKey), c.value);
    }
  }
}

// The total grows over the first active day and is not reset by a report, unlike the Firebase
// cache. The threshold looks at the exact total, the name at the rounded one: 0.006 sends nothing
// although it would round to 0.01, and 0.018 is sent as 0.02.
TEST_F(AdRevenueTest, FirstDayTotalIsReportedFromOneCentOnAndKeepsGrowing) {
  struct Step {
    double revenue;
    std::string name;  // empty: no first-day event
    std::string value;
  };
  // The running totals are 0.006, 0.012, 0.018 and 0.070.
  const std::vector<Step> steps = {
      {0.006, "", ""},
      {0.006, "ad_revenue_day1_0.01", "1"},
      {0.006, "ad_revenue_day1_0.02", "2"},
      {0.052, "ad_revenue_day1_0.07", "7"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const size_t before = appsFlyer->events().size();
    Ad::TrackRevenueToAF(step.revenue);
    const auto events = appsFlyer->events();
    const auto& last = events.back();
    if (step.name.empty()) {
      // The prefix must not stand at the start of the last name, which means that no first-day
      // event was sent for this step.
      EXPECT_EQ(last.name.rfind(Texts::kAfFirstDayPrefix, 0), std::string::npos);
    } else {
      // Each reported step adds the plain event and the first-day event, plus a per-mille event
      // from one thousandth up.
      EXPECT_EQ(events.size(), before + 2 + (step.revenue >= 0.001 ? 1 : 0));
      EXPECT_EQ(last.name, step.name);
      EXPECT_EQ(testing::Value(last.values, Texts::kAfRevenueKey), step.value);
      EXPECT_EQ(testing::Value(last.values, Texts::kAfCurrencyKey), "USD");
    }
  }
  // The total is stored as a float, so it is compared with a tolerance.
  EXPECT_NEAR(AdCounters::FirstDayRevenue(), 0.07f, 1e-6);

  const auto firstDayEvents = [this] {
    size_t count = 0;
    for (const std::string& name : AfNames()) count += name.rfind(Texts::kAfFirstDayPrefix, 0) == 0;
    return count;
  };
  const size_t onDayOne = firstDayEvents();
  SetActiveDay(2);
  // 0.5 is far over a cent, so a missing event can only come from the day; the stored total must
  // stay unchanged as well.
  Ad::TrackRevenueToAF(0.5);
  EXPECT_EQ(firstDayEvents(), onDayOne) << "only the first active day counts";
  EXPECT_NEAR(AdCounters::FirstDayRevenue(), 0.07f, 1e-6);
}

// Adding NaN or infinity to a stored total would spoil it for good, since no later amount could
// bring it back to a usable number.
TEST_F(AdRevenueTest, AnUnusableRevenueLeavesTheStoredTotalsAlone) {
  StartFirebase();
  AdCounters::SettRoasCache(0.004);
  Ad::CheckTaichiTroasFirebaseAdRevenueEvent(std::nan(""));
  Ad::TrackRevenueToAF(std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(Cache(), 0.004);
  EXPECT_EQ(AdCounters::FirstDayRevenue(), 0.0f);
  // A normal amount afterwards proves that the first-day total still works: it starts from zero
  // and reports 0.01.
  Ad::TrackRevenueToAF(0.012);
  EXPECT_EQ(AfNames().back(), "ad_revenue_day1_0.01");
}

// A decimal comma everywhere a number could be formatted.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(AdRevenueTest, AppsFlyerNumbersUseAPointWhateverTheDeviceLanguage) {
  // The new locale owns the facet and deletes it, so there is no matching delete here.
  const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimals));
  // Copied into a string because the text behind the returned pointer can be overwritten by the
  // next setlocale call.
  const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
  // Functions of the printf family follow the C locale, so both kinds are switched. If the name is
  // unknown the call fails and changes nothing, which leaves the C++ half of the test in force.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where the machine has it
  Ad::TrackRevenueToAF(0.0123);
  // Both locales are put back before the checks, so later tests do not run with a decimal comma.
  std::setlocale(LC_NUMERIC, previousC.c_str());
  std::locale::global(previous);
  EXPECT_EQ(testing::Value(AfEvents("ad_revenue")[0].values, Texts::kAfRevenueKey), "0.0123");
  EXPECT_EQ(AfNames().back(), "ad_revenue_day1_0.01");
}

// Fields nobody set must be written as null, not as empty text or left out, so a reader can tell
// "not known" from an empty value.
TEST(AdInfoExtraTest, AHandFilledRecordKeepsItsUntouchedFieldsNull) {
  AdInfoExtra info;
  info.requestCode = "show-1";
  info.Revenue = 0.25;
  info.NetworkName = "Bigo";
  const nlohmann::json json = nlohmann::json::parse(info.ToJson());
  EXPECT_EQ(json["requestCode"], "show-1");
  EXPECT_EQ(json["NetworkName"], "Bigo");
  EXPECT_TRUE(json["AdFormat"].is_null());
  EXPECT_TRUE(json["DspName"].is_null());
  EXPECT_TRUE(json["WaterfallInfo"].is_null());
  EXPECT_DOUBLE_EQ(json["Revenue"].get<double>(), 0.25);
}

}  // namespace
}  // namespace VOQ
