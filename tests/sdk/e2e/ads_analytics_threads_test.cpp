#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/net/web_client.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "engine/storage/data_directory.h"
#include "game/play/game_ads.h"
#include "platform/bootstrap/sdk_bootstrap.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/ad_revenue.h"
#include "sdk/analytics/ad_event_tracker.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/analytics/big_data_records.h"
#include "sdk/core/events.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/net/attribution_facts.h"
#include "sdk/net/config_services.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/net_config_mgr.h"
#include "sdk/net/server_time_mgr.h"
#include "sdk/net/strategy_names.h"
#include "tests/sdk/analytics/row_text.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/sdk/sdk_run_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backend.h"

namespace VOQ {
namespace {

constexpr const char* kAppKey = "ads-e2e-app-key";
constexpr const char* kAppSecret = "ads-e2e-app-secret";
// The game asks for no app-open ad by placement yet; this is the one the test asks with.
constexpr const char* kOpenPlacement = "launch_open";
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr uint64_t kAdSeed = 20240611;
// Column of the event name in an event row.
constexpr size_t kEventNameColumn = 14;

// Every event row the backend's database holds, by table.
struct StoredRow {
  std::string table;
  std::string eventName;
  std::string text;
};

std::vector<StoredRow> RowsIn(const std::filesystem::path& database) {
  std::vector<StoredRow> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT table_name, row_text FROM event_rows ORDER BY rowid", -1, &query,
                       nullptr);
    while (query && sqlite3_step(query) == SQLITE_ROW) {
      const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      const std::string row = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
      const std::vector<std::string> columns = testing::Columns(row);
      rows.push_back(
          {table, columns.size() > kEventNameColumn ? columns[kEventNameColumn] : "", row});
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return rows;
}

// The first remote unit the shipped strategy content serves under the throttle's code and key.
nlohmann::json ShippedThrottleUnit() {
  std::ifstream in(std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "server" / "strategy.json");
  const nlohmann::json content = nlohmann::json::parse(in, nullptr, false);
  for (const nlohmann::json& record : content.value("strategies", nlohmann::json::array())) {
    if (record.value("biz", "") != strategy::kThrottleCode) continue;
    for (const nlohmann::json& field : record["fields"])
      if (field.value("fkey", "") == strategy::kThrottleKey)
        return field["fvalue"][std::string(strategy::kUnitListMember)].at(0);
  }
  return nullptr;
}

// The first Bigo Ads or NetMarvel unit the shipped strategy serves whose networks name `marker`.
nlohmann::json ShippedNetworkUnit(std::string_view marker) {
  std::ifstream in(std::filesystem::path(MATCHVAULT_CONTENT_DIR) / "server" / "strategy.json");
  const nlohmann::json content = nlohmann::json::parse(in, nullptr, false);
  for (const nlohmann::json& record : content.value("strategies", nlohmann::json::array())) {
    if (record.value("biz", "") != strategy::kNetworkUnitsCode) continue;
    for (const nlohmann::json& field : record["fields"]) {
      if (field.value("fkey", "") != strategy::kNetworkUnitsKey) continue;
      for (const nlohmann::json& unit : field["fvalue"][std::string(strategy::kUnitListMember)])
        if (unit.value("networkNameStr", "").find(marker) != std::string::npos) return unit;
    }
  }
  return nullptr;
}

// The value of a text member ("name":"value") in a stored row; empty when it has none.
std::string MemberOf(const std::string& row, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(row, match, std::regex("\"" + name + "\":\"([^\"]*)\""))) return {};
  return match[1];
}

// What one ad request came to.
struct Outcome {
  int done = 0;
  int failed = 0;
  bool settled() const { return done + failed > 0; }
};

// The game's whole SDK, booted headless on the platform stand-ins against an in-process backend
// the way ./play.sh points the program at one: a configuration override file with the backend's
// address and credentials, and the backend's certificate as the web client's trust.
class AdsAgainstBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped content, as ./play.sh serves it.
    backend_.options().contentDir = MATCHVAULT_CONTENT_DIR;
    ASSERT_NO_FATAL_FAILURE(backend_.Start());

    const std::filesystem::path overrideFile = runFolder_ / "config-override.json";
    std::ofstream(overrideFile) << R"({"serverUrl": ")" << backend_.url() << R"(", "statUrl": ")"
                                << backend_.url() << R"(", "appKey": ")" << kAppKey
                                << R"(", "appSecret": ")" << kAppSecret
                                << R"(", "useLocalValueConfig": true, )"
                                << R"("forceLocalValueConfig": false})";
    engine::SetDataDirectory(runFolder_ / "data");

    platform::SdkBootstrapOptions sdkOptions;
    sdkOptions.configOverride = overrideFile;
    sdkOptions.caFile = backend_.certificateFile();
    sdkOptions.adSeed = kAdSeed;
    bootstrap_ = std::make_unique<platform::SdkBootstrap>(world_, sdkOptions);

    // Every load fills after a second; every show runs its countdown to the end with the reward
    // granted before the close, so each request has one outcome to wait for.
    platform::SimulatedUnitSettings units;
    units.fillRate = 1.0;
    units.loadLatency = 1.0;
    units.showSeconds = 3.0;
    units.rewardTiming = platform::RewardTiming::BeforeClose;
    units.networkName = "SimulatedBidder";
    bootstrap_->maxSdk().network().SetDefaultSettings(units);
    // Bigo Ads and NetMarvel fill alike unless a test says otherwise.
    units.networkName = "Bigo";
    bootstrap_->bigoAds().network().SetDefaultSettings(units);
    units.networkName = "NetMarvel";
    bootstrap_->netMarvel().network().SetDefaultSettings(units);

    Events::onAdShowEvent.Add(showListener_);
  }

  void TearDown() override {
    Events::onAdShowEvent.Remove(showListener_);
    bootstrap_.reset();
    testing::ForgetSdkRunState();
    VOQConfig::SetInstance(nullptr);
    backend_.Stop();
  }

  // Only MAX fills: the floor-priced networks' loads never answer (a load that failed would try
  // again and again, and its reports would keep the event store from ever running empty).
  void OnlyMaxFills() {
    platform::SimulatedUnitSettings none;
    none.loadLatency = 1e9;
    bootstrap_->bigoAds().network().SetDefaultSettings(none);
    bootstrap_->netMarvel().network().SetDefaultSettings(none);
  }

  // Steps frames until `done` holds or `maxFrames` have run, waiting for loopback answers in
  // flight; true when it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    engine::WebClient* client = world_.Service<engine::WebClient>();
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
      if (client && client->inFlight() > 0) client->WaitForFinished(15.0);
      world_.Tick(kFrameSeconds);
    }
    return done();
  }

  void Boot() {
    int calls = 0;
    bool succeeded = false;
    bootstrap_->Start([&](bool success, const VOQUserInfo*) {
      ++calls;
      succeeded = success;
    });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }, 600)) << "the SDK never finished starting";
    ASSERT_TRUE(succeeded) << "the start-up did not log in at the backend";
    ASSERT_TRUE(StepUntil(
        [] {
          return Ad::IsVideoAvailable() && Ad::IsInterstitialAvailable() && Ad::IsOpenAdAvailable();
        },
        600))
        << "ready: rewarded " << Ad::IsVideoAvailable() << ", interstitial "
        << Ad::IsInterstitialAvailable() << ", app-open " << Ad::IsOpenAdAvailable();
  }

  // Runs one request to its outcome, which comes only once the ad closed. Rewarded and
  // interstitial shows also raise the SDK's ad-shown event at the display and again at the close
  // (the game's ad pacing reads it); an app-open show raises it at the close only.
  void Serve(const char* what, bool shownEvent, const std::function<void(Outcome&)>& request) {
    Outcome outcome;
    const int showsBefore = shows_;
    const int closesBefore = closes_;
    request(outcome);
    ASSERT_TRUE(StepUntil([&] { return outcome.settled(); }, 600))
        << what << ": no outcome within 10 simulated seconds";
    EXPECT_EQ(outcome.done, 1) << what;
    EXPECT_EQ(outcome.failed, 0) << what;
    EXPECT_EQ(shows_, showsBefore + (shownEvent ? 1 : 0)) << what;
    EXPECT_EQ(closes_, closesBefore + 1) << what << ": the ad did not close";
  }

  // Steps until the event store has nothing left to send (its upload cycle runs every 30 s).
  void FlushEventStore() {
    const std::shared_ptr<BigDataManager> store = BigDataManager::getInstance();
    ASSERT_TRUE(StepUntil(
        [store] {
          return store->pendingCount() == 0 && store->waitingCount() == 0 &&
                 !store->uploadInFlight();
        },
        60 * 75))
        << "the event store still holds " << store->pendingCount() << " pending and "
        << store->waitingCount() << " waiting rows";
  }

  test_support::TempFolder runTemp_{"mv-ads-e2e-run"};
  const std::filesystem::path runFolder_ = runTemp_.path();
  testing::TempPlayerPrefs prefs_;
  test_support::TestBackend backend_{kAppKey, kAppSecret, "mv-ads-e2e-backend"};
  engine::World world_;
  engine::RoutineRunner runner_{world_};
  std::unique_ptr<platform::SdkBootstrap> bootstrap_;
  int shows_ = 0;
  int closes_ = 0;
  Delegate<bool> showListener_ = Delegate<bool>::Keyed(this, [this](bool shown) {
    if (shown)
      ++shows_;
    else
      ++closes_;
  });
};

TEST_F(AdsAgainstBackend, EachFormatIsServedAndReportedThroughToTheDatabase) {
  engine::ScopedLogCapture log;
  OnlyMaxFills();
  ASSERT_NO_FATAL_FAILURE(Boot());

  const std::string video(game::GameAds::kPassVideo);
  const std::string interstitial(game::GameAds::kPassIns);
  ASSERT_NO_FATAL_FAILURE(Serve("rewarded video", true, [&](Outcome& outcome) {
    Ad::ShowVideo(
        video, [&] { ++outcome.done; }, [&] { ++outcome.failed; });
  }));
  ASSERT_NO_FATAL_FAILURE(Serve("interstitial", true, [&](Outcome& outcome) {
    Ad::ShowInterstitial(
        interstitial, [&] { ++outcome.done; }, [&] { ++outcome.failed; });
  }));
  ASSERT_NO_FATAL_FAILURE(Serve("app-open", false, [&](Outcome& outcome) {
    Ad::ShowOpenAd(
        kOpenPlacement, [&] { ++outcome.done; }, [&] { ++outcome.failed; });
  }));

  // AppsFlyer saw each display, the reward and the paid revenue.
  std::multiset<std::string> appsFlyer;
  for (const auto& event : bootstrap_->appsFlyer().events()) appsFlyer.insert(event.name);
  EXPECT_EQ(appsFlyer.count("af_ad_displayed"), 3u);
  EXPECT_EQ(appsFlyer.count("af_ad_rewarded"), 1u);
  EXPECT_EQ(appsFlyer.count(std::string(AdRevenueTexts::kAfRevenueEvent)), 3u);

  ASSERT_NO_FATAL_FAILURE(FlushEventStore());
  backend_.Stop();

  // The lifecycle of each request reached the backend's database, under its placement.
  const std::vector<StoredRow> rows = RowsIn(backend_.dataDir() / "backend.sqlite");
  const auto count = [&](std::string_view event, const std::string& placement) {
    return std::count_if(rows.begin(), rows.end(), [&](const StoredRow& row) {
      return row.table == BigDataManager::kEventTable && row.eventName == event &&
             row.text.find(placement) != std::string::npos;
    });
  };
  for (const std::string& placement : {video, interstitial, std::string(kOpenPlacement)}) {
    SCOPED_TRACE(placement);
    EXPECT_EQ(count(ADEventTracker::kTriggeredEvent, placement), 1);
    EXPECT_EQ(count(ADEventTracker::kImpressionEvent, placement), 1);
  }
  EXPECT_EQ(count(ADEventTracker::kRewardedEvent, video), 1);
  const auto anyOf = [&](std::string_view event) {
    return std::count_if(rows.begin(), rows.end(),
                         [&](const StoredRow& row) { return row.eventName == event; });
  };
  EXPECT_GE(anyOf(ADEventTracker::kRequestEvent), 3);
  EXPECT_GE(anyOf(ADEventTracker::kLoadedEvent), 3);
  EXPECT_EQ(anyOf(ADEventTracker::kShowFailureEvent), 0);
  EXPECT_EQ(anyOf(ADEventTracker::kTriggeredFailEvent), 0);

  for (const auto& [level, text] : log.messages())
    EXPECT_NE(level, engine::LogLevel::Error) << text;
}

TEST_F(AdsAgainstBackend, TheShippedStrategyAddsUnitsPerFormatAndTheHighestPriceShows) {
  const nlohmann::json remote = ShippedThrottleUnit();
  ASSERT_TRUE(remote.is_object()) << "no throttle unit in the shipped strategy";
  const std::string remoteVideo = remote.value("videoID", "");
  ASSERT_FALSE(remoteVideo.empty());
  // The remote rewarded unit fills dearer than the configured one.
  platform::SimulatedUnitSettings dear;
  dear.fillRate = 1.0;
  dear.loadLatency = 1.0;
  dear.showSeconds = 3.0;
  dear.minRevenue = dear.maxRevenue = 0.5;
  bootstrap_->maxSdk().network().SetUnitSettings(remoteVideo, dear);
  OnlyMaxFills();
  ASSERT_NO_FATAL_FAILURE(Boot());

  ASSERT_TRUE(StepUntil(
      [] {
        // The configured and the remote MAX unit (the floor-priced networks do not fill).
        const auto ready = [](const auto& list) {
          return std::count_if(list.begin(), list.end(),
                               [](const auto& ad) { return ad->IsReady(); }) >= 2;
        };
        return ready(Ad::RewardedAdapters()) && ready(Ad::InterstitialAdapters());
      },
      600))
      << Ad::RewardedAdapters().size() << " rewarded and " << Ad::InterstitialAdapters().size()
      << " interstitial adapters";

  const std::string video(game::GameAds::kPassVideo);
  ASSERT_NO_FATAL_FAILURE(Serve("rewarded video", true, [&](Outcome& outcome) {
    Ad::ShowVideo(
        video, [&] { ++outcome.done; }, [&] { ++outcome.failed; });
  }));
  ASSERT_NE(Ad::RewardVideo(), nullptr);
  EXPECT_EQ(Ad::RewardVideo()->GetAdInfo().adUnitId, remoteVideo) << "the highest price shows";

  ASSERT_NO_FATAL_FAILURE(FlushEventStore());
  backend_.Stop();
  const std::vector<StoredRow> rows = RowsIn(backend_.dataDir() / "backend.sqlite");
  // Availability checks bid too (with no placement); the request itself bid once.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [&](const StoredRow& row) {
                            return row.eventName == AnalyticsAdReports::kBiddingEvent &&
                                   row.text.find(video) != std::string::npos;
                          }),
            1)
      << "one bidding report for the one request";
}

}  // namespace
}  // namespace VOQ

namespace VOQ {
namespace {

TEST_F(AdsAgainstBackend, EachNetworksImpressionIsReportedOncePerShowIdToEverySink) {
  const nlohmann::json bigoUnit = ShippedNetworkUnit("Bigo");
  const nlohmann::json netMarvelUnit = ShippedNetworkUnit("NetMarvel");
  ASSERT_TRUE(bigoUnit.is_object() && netMarvelUnit.is_object());
  // Bigo's rewarded bid reaches its floor and wins the video; NetMarvel's interstitial bid reaches
  // its floor and wins the interstitial; Bigo's splash stays below its floor and MAX's app-open
  // ad, dearer, wins the app-open request.
  const auto priced = [](double revenue) {
    platform::SimulatedUnitSettings unit;
    unit.fillRate = 1.0;
    unit.loadLatency = 1.0;
    unit.showSeconds = 3.0;
    unit.minRevenue = unit.maxRevenue = revenue;
    return unit;
  };
  platform::SimulatedUnitSettings bigoWins = priced(bigoUnit.value("floor", 0.0) * 2);
  bootstrap_->bigoAds().network().SetUnitSettings(bigoUnit.value("videoID", ""), bigoWins);
  bootstrap_->bigoAds().network().SetUnitSettings(bigoUnit.value("insID", ""), priced(0.001));
  bootstrap_->bigoAds().network().SetUnitSettings(bigoUnit.value("openID", ""), priced(0.001));
  bootstrap_->netMarvel().network().SetUnitSettings(netMarvelUnit.value("videoID", ""),
                                                    priced(0.001));
  bootstrap_->netMarvel().network().SetUnitSettings(netMarvelUnit.value("insID", ""),
                                                    priced(netMarvelUnit.value("floor", 0.0) * 2));
  bootstrap_->maxSdk().network().SetDefaultSettings(priced(0.005));
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_TRUE(StepUntil(
      [] {
        const auto ready = [](const auto& list) {
          return list.size() >= 2 && std::all_of(list.begin(), list.end(),
                                                 [](const auto& ad) { return ad->IsReady(); });
        };
        return ready(Ad::RewardedAdapters()) && ready(Ad::InterstitialAdapters()) &&
               ready(Ad::OpenAdapters());
      },
      600))
      << "not every adapter loaded";

  ASSERT_NO_FATAL_FAILURE(Serve("rewarded video", true, [&](Outcome& outcome) {
    Ad::ShowVideo(
        std::string(game::GameAds::kPassVideo), [&] { ++outcome.done; }, [&] { ++outcome.failed; });
  }));
  ASSERT_NO_FATAL_FAILURE(Serve("interstitial", true, [&](Outcome& outcome) {
    Ad::ShowInterstitial(
        std::string(game::GameAds::kPassIns), [&] { ++outcome.done; }, [&] { ++outcome.failed; });
  }));
  ASSERT_NO_FATAL_FAILURE(Serve("app-open", false, [&](Outcome& outcome) {
    Ad::ShowOpenAd(
        kOpenPlacement, [&] { ++outcome.done; }, [&] { ++outcome.failed; });
  }));

  std::multiset<std::string> appsFlyer;
  for (const auto& event : bootstrap_->appsFlyer().events()) appsFlyer.insert(event.name);
  EXPECT_EQ(appsFlyer.count(std::string(AdRevenueTexts::kAfRevenueEvent)), 3u)
      << "one revenue event per impression";

  ASSERT_NO_FATAL_FAILURE(FlushEventStore());
  backend_.Stop();
  const std::vector<StoredRow> rows = RowsIn(backend_.dataDir() / "backend.sqlite");
  // Each impression once, under its show id, with the network that won.
  std::map<std::string, std::string> networkOfShow;
  for (const StoredRow& row : rows) {
    if (row.eventName != ADEventTracker::kImpressionEvent) continue;
    const std::string showId = MemberOf(row.text, "show_id");
    EXPECT_TRUE(networkOfShow.emplace(showId, MemberOf(row.text, "network")).second)
        << "show " << showId << " reported twice";
  }
  std::multiset<std::string> networks;
  for (const auto& shown : networkOfShow) networks.insert(shown.second);
  EXPECT_EQ(networks, (std::multiset<std::string>{"AppLovin", "Bigo", "NetMarvel"}));
  // Each impression's revenue record once, under the same show id.
  for (const auto& shown : networkOfShow) {
    const std::string& showId = shown.first;
    const std::string& network = shown.second;
    SCOPED_TRACE(network);
    const std::string_view revenueEvent = network == "AppLovin"
                                              ? AdRevenueTexts::kMaxRevenueEvent
                                              : AdRevenueTexts::kNetworkRevenueEvent;
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [&](const StoredRow& row) {
                              return row.eventName == revenueEvent &&
                                     row.text.find(showId) != std::string::npos;
                            }),
              1);
  }
}

}  // namespace
}  // namespace VOQ
