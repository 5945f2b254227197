#include "sdk/analytics/analytics.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/appsflyer/appsflyer_stand_in.h"
#include "sdk/analytics/appsflyer_sdk.h"
#include "tests/sdk/analytics/facade_fixture.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ::testing {
namespace {

using Json = nlohmann::ordered_json;
using AnalyticsTest = FacadeTest;

TEST_F(AnalyticsTest, KeyValueListsBecomeTheEventInfo) {
  struct Case {
    const char* label;
    TrackArgs pairs;
    bool recorded;
    Json info;  // besides the strategy id
  };
  const std::vector<Case> cases = {
      {"pairs", {"a", 1, "b", nullptr}, true, {{"a", "1"}, {"b", "null"}}},
      {"texts of other kinds",
       {"f", 1.5, "t", true, "s", std::string("x")},
       true,
       {{"f", "1.5"}, {"t", "True"}, {"s", "x"}}},
      {"null key skips its pair", {nullptr, "lost", "k", "v"}, true, {{"k", "v"}}},
      {"order kept", {"z", 1, "a", 2}, true, {{"z", "1"}, {"a", "2"}}},
      {"one map is the info", {StringMap{{"m", "1"}}}, true, {{"m", "1"}}},
      {"one other element gives no info", {42}, true, Json::object()},
      {"empty list", {}, true, Json::object()},
      {"odd list of three", {"a", 1, "b"}, false, {}},
  };
  for (const Case& c : cases) {
    StartOver();
    Analytics::Track("x", c.pairs);
    const std::vector<StoredEvent> stored = Stored();
    if (!c.recorded) {
      EXPECT_TRUE(stored.empty()) << c.label;
      continue;
    }
    ASSERT_EQ(stored.size(), 1u) << c.label;
    Json expected = c.info;
    expected["strategy_id"] = "0";
    EXPECT_EQ(stored[0].info, expected) << c.label;
    EXPECT_FALSE(stored[0].sentAtOnce);
  }
}

TEST_F(AnalyticsTest, ShortFormsFillTheDefaultsAndLongFormsKeepAllSixParts) {
  Analytics::Track("short");
  Analytics::Track("json", R"({"k":"v"})");
  Analytics::Track("map", StringMap{{"k", "v"}});
  Analytics::Track("six", 3, "val", 0, "bad", StringMap{{"k", "v"}});
  Analytics::Track("six_json", 4, "val", 2, "msg", R"({"k":"v"})");

  const std::vector<StoredEvent> s = Stored();
  ASSERT_EQ(s.size(), 5u);
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(s[i].value, "");
    EXPECT_EQ(s[i].id, 0);
    EXPECT_EQ(s[i].status, 1);
    EXPECT_EQ(s[i].msg, "");
  }
  EXPECT_EQ(s[1].info, (Json{{"k", "v"}, {"strategy_id", "0"}}));
  EXPECT_EQ(s[2].info, (Json{{"k", "v"}, {"strategy_id", "0"}}));
  EXPECT_EQ(s[3].name, "six");
  EXPECT_EQ(s[3].id, 3);
  EXPECT_EQ(s[3].value, "val");
  EXPECT_EQ(s[3].status, 0);
  EXPECT_EQ(s[3].msg, "bad");
  EXPECT_EQ(s[4].id, 4);
  EXPECT_EQ(s[4].status, 2);
}

TEST_F(AnalyticsTest, ImmediateFormsSendAtOnceUnlessTrackingIsThrottled) {
  Analytics::TrackImmediately("now", {"a", 1});
  Analytics::TrackImmediately("now_json", R"({"a":"1"})");
  EXPECT_EQ(uploader->sent.size(), 2u);

  bool throttled = true;
  Analytics::SetTrackThrottleSource([&] { return throttled; });
  Analytics::TrackImmediately("later", {"a", 1});
  Analytics::TrackImmediately("later_six", 1, "v", 1, "", StringMap{});
  EXPECT_EQ(uploader->sent.size(), 2u);
  EXPECT_EQ(BigDataManager::getInstance()->pendingCount(), 2u);
}

TEST_F(AnalyticsTest, StrategyIdIsTakenOnceAndCarriedByLaterEvents) {
  EXPECT_EQ(Analytics::GetStrategyID(), BigDataManager::kDefaultStrategyId);
  Analytics::UpdateStrategyID("vid-1");
  Analytics::UpdateStrategyID("vid-2");
  EXPECT_EQ(Analytics::GetStrategyID(), "vid-1");
  Analytics::Track("e");
  EXPECT_EQ(Stored()[0].info, (Json{{"strategy_id", "vid-1"}}));
}

TEST_F(AnalyticsTest, SessionEventsCarryTheirIdsAndTimes) {
  Analytics::TrackAppStart();
  Analytics::TrackSessionStart();
  Analytics::TrackSessionEnd("1700000000000");

  const std::vector<StoredEvent> s = Stored();
  ASSERT_EQ(s.size(), 3u);
  // The start event is always sent at once.
  EXPECT_EQ(s[0].name, Analytics::kAppStartEvent);
  EXPECT_TRUE(s[0].sentAtOnce);
  EXPECT_EQ(s[0].id, 4);
  EXPECT_EQ(s[1].name, Analytics::kSessionStartEvent);
  EXPECT_EQ(s[1].id, 8);
  EXPECT_EQ(s[2].name, Analytics::kSessionEndEvent);
  EXPECT_EQ(s[2].id, 9);
  for (const StoredEvent& e : s) {
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.info[Analytics::kUniqueIdKey].get<std::string>().size(), 36u);
  }
  EXPECT_NE(s[0].info[Analytics::kUniqueIdKey], s[1].info[Analytics::kUniqueIdKey]);
  EXPECT_EQ(s[2].info[Analytics::kStartMillisKey], "1700000000000");
  EXPECT_GT(std::stoll(s[2].info[Analytics::kEndMillisKey].get<std::string>()), 1700000000000);
}

TEST_F(AnalyticsTest, AppsFlyerEventsGoToAppsFlyerOnly) {
  auto appsFlyer = std::make_shared<platform::AppsFlyerStandIn>();
  {
    const ScopedSdkPlatform withRecorder([&](SdkPlatform& p) { p.appsFlyer = appsFlyer; });
    Analytics::AFTrack("af_level", {{"level", "3"}});
  }

  ASSERT_EQ(appsFlyer->events().size(), 1u);
  EXPECT_EQ(appsFlyer->events()[0].name, "af_level");
  EXPECT_EQ(appsFlyer->events()[0].values, (StringMap{{"level", "3"}}));
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace VOQ::testing
