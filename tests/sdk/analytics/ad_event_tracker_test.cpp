#include "sdk/analytics/ad_event_tracker.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/appsflyer/appsflyer_stand_in.h"
#include "sdk/analytics/appsflyer_sdk.h"
#include "tests/sdk/analytics/facade_fixture.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ::testing {
namespace {

using Json = nlohmann::ordered_json;
using ADEventTrackerTest = FacadeTest;
using T = ADEventTracker;

TEST_F(ADEventTrackerTest, EachStepIsOneEventWithItsInfoInOrder) {
  struct Case {
    std::function<void()> report;
    std::string_view name;
    bool atOnce;
    int status;
    std::string msg;
    std::string_view thirdKey;
    std::string thirdValue;
  };
  const std::vector<Case> cases = {
      {[] { T::OnRequest("rv", "id1", "pass_video", "max"); }, T::kRequestEvent, false, 1, "",
       T::kSourceKey, "max"},
      {[] { T::OnLoaded("rv", "id1", "pass_video", "Mintegral"); }, T::kLoadedEvent, false, 1, "",
       T::kNetworkKey, "Mintegral"},
      {[] { T::OnLoadFailure("rv", "id1", "pass_video", "no fill", "max"); }, T::kLoadFailureEvent,
       false, 0, "no fill", T::kSourceKey, "max"},
      {[] { T::OnTriggeredSuccess("rv", "id1", "pass_video"); }, T::kTriggeredEvent, false, 1, "",
       T::kTriggerKey, std::string(T::kTriggerValue)},
      {[] { T::OnTriggeredFail("rv", "id1", "pass_video", "not ready"); }, T::kTriggeredFailEvent,
       false, 0, "not ready", T::kTriggerKey, std::string(T::kTriggerValue)},
      {[] { T::OnImpression("rv", "id1", "pass_video", "Mintegral"); }, T::kImpressionEvent, true,
       1, "", T::kNetworkKey, "Mintegral"},
      {[] { T::OnShowFailure("rv", "id1", "pass_video", "display", "Mintegral"); },
       T::kShowFailureEvent, false, 0, "display", T::kNetworkKey, "Mintegral"},
      {[] { T::OnClicked("rv", "id1", "pass_video", "Mintegral"); }, T::kClickedEvent, true, 1, "",
       T::kNetworkKey, "Mintegral"},
      {[] { T::OnRewarded("rv", "id1", "pass_video", "Mintegral"); }, T::kRewardedEvent, false, 1,
       "", T::kNetworkKey, "Mintegral"},
  };
  for (const Case& c : cases) {
    StartOver();
    c.report();
    const std::vector<StoredEvent> s = Stored();
    ASSERT_EQ(s.size(), 1u) << c.name;
    EXPECT_EQ(s[0].name, c.name);
    EXPECT_EQ(s[0].value, c.name);
    EXPECT_EQ(s[0].id, 0);
    EXPECT_EQ(s[0].sentAtOnce, c.atOnce) << c.name;
    EXPECT_EQ(s[0].status, c.status) << c.name;
    EXPECT_EQ(s[0].msg, c.msg) << c.name;
    Json expected = Json::object();
    expected[T::kFormatKey] = "rv";
    expected[T::kShowIdKey] = "id1";
    expected[c.thirdKey] = c.thirdValue;
    expected[T::kSceneKey] = "pass_video";
    expected["strategy_id"] = "0";
    EXPECT_EQ(s[0].info.dump(), expected.dump()) << c.name;
  }
}

TEST_F(ADEventTrackerTest, ThrottledTrackingQueuesImpressionsAndClicks) {
  Analytics::SetTrackThrottleSource([] { return true; });
  T::OnImpression("rv", "id1", "pass_video", "max");
  T::OnClicked("rv", "id1", "pass_video", "max");
  EXPECT_TRUE(uploader->sent.empty());
  EXPECT_EQ(BigDataManager::getInstance()->pendingCount(), 2u);
}

TEST(AdBiddingEventinfoTest, KeepsOnlyPricedOffers) {
  AdBiddingEventinfo report("pass_video", "reward", "req-1");
  report.AddBid("max", 0.012, "bid");
  report.AddBid("bigo", 0, "bid");
  report.AddBid("netmarvel", -1, "bid");
  report.AddBid("bigo", 0.5, "floor");
  EXPECT_EQ(Json::parse(report.ToJson()),
            Json::parse(R"({"bidding":[{"source":"max","cpm":0.012,"type":"bid"},
                                       {"source":"bigo","cpm":0.5,"type":"floor"}],
                            "ad_id":"pass_video","ad_type":"reward","code":"req-1"})"));
}

TEST_F(ADEventTrackerTest, InstalledReportsCarryTheAdMediationsCalls) {
  auto appsFlyer = std::make_shared<platform::AppsFlyerStandIn>();
  {
    const ScopedSdkPlatform installed([&](SdkPlatform& p) {
      p.adReports = std::make_shared<AnalyticsAdReports>();
      p.appsFlyer = appsFlyer;
    });
    AdReports& reports = *SdkPlatform::Current().adReports;
    reports.OnImpression({"rv", "id7", "pass_video"}, "max");
    reports.OnBidding("pass_video", "reward", "req-2", {{"max", 0.02, "bid"}, {"bigo", -1, "bid"}});
    reports.AFTrack("af_reward_show");
  }

  const std::vector<StoredEvent> s = Stored();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, T::kImpressionEvent);
  EXPECT_EQ(s[0].info[T::kShowIdKey], "id7");
  EXPECT_EQ(s[1].name, AnalyticsAdReports::kBiddingEvent);
  EXPECT_EQ(s[1].info[AnalyticsAdReports::kPlacementKey], "pass_video");
  EXPECT_EQ(s[1].info[AnalyticsAdReports::kLabelKey], "reward");
  const Json bidding =
      Json::parse(s[1].info[AnalyticsAdReports::kReportKey].get<std::string>())["bidding"];
  ASSERT_EQ(bidding.size(), 1u);
  EXPECT_EQ(bidding[0]["source"], "max");
  ASSERT_EQ(appsFlyer->events().size(), 1u);
  EXPECT_EQ(appsFlyer->events()[0].name, "af_reward_show");
}

}  // namespace
}  // namespace VOQ::testing
