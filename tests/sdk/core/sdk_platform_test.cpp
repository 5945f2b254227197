/*
 * Checks what callers meet when services are absent from the platform record: calls do nothing and
 * one warning names what is missing. The fixture installs an empty record, and a table then
 * exercises the services one by one through SdkPlatform::Current(). A second test shows that
 * Install swaps the record as a whole and does not merge it with the one before.
 */
#include "sdk/core/sdk_platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/firebase/firebase_stand_in.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/ad_revenue_plugin.h"
#include "sdk/ads/adapters/bigo_ads_sdk.h"
#include "sdk/ads/adapters/max_sdk.h"
#include "sdk/ads/netmarvel/net_marvel_java.h"
#include "sdk/analytics/appsflyer_sdk.h"
#include "sdk/analytics/firebase_sdk.h"
#include "sdk/webads/zw_web_sdk.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ {
namespace {

using engine::LogLevel;

class SdkPlatformTest : public ::testing::Test {
 protected:
  // Runs after both members below are built, so printLog is on before a test body makes its first
  // call.
  SdkPlatformTest() { config.config().printLog = true; }

  ScopedConfig config;
  // The callback assigns a default record, so a test starts with no service set.
  ScopedSdkPlatform nothing{[](SdkPlatform& p) { p = {}; }};
};

TEST_F(SdkPlatformTest, EachMissingMemberLogsOnceWhatIsMissingAndDoesNothing) {
  struct Case {
    // Text the warning must contain; it also labels the failing case in the trace.
    const char* missing;
    std::function<void(const SdkPlatform&)> use;
  };
  const Case cases[] = {
      {"no MAX SDK is installed",
       [](const SdkPlatform& p) {
         // The callback fails the test when called: a missing SDK must stay silent and not report
         // that it started.
         p.max->Initialize("key", [] { ADD_FAILURE() << "a missing MAX SDK never starts"; });
         p.max->LoadAd(MaxAdFormat::Rewarded, "unit");
         EXPECT_FALSE(p.max->IsAdReady(MaxAdFormat::Rewarded, "unit"));
       }},
      {"no Bigo Ads SDK is installed",
       [](const SdkPlatform& p) {
         p.bigoAds->Initialize({}, [] { ADD_FAILURE() << "a missing Bigo Ads SDK never starts"; });
         // A missing Bigo SDK still hands out an ad object that can be used without a null check;
         // it just reports itself expired.
         const std::shared_ptr<BigoAd> ad = p.bigoAds->CreateAd(BigoAdKind::Rewarded, "unit");
         ad->Load();
         EXPECT_TRUE(ad->IsExpired()) << "nothing is ever loaded";
       }},
      {"no NetMarvel library is installed",
       [](const SdkPlatform& p) {
         p.netMarvel->CallStatic(kNetMarvelUtilsClass, "init", std::string("app"));
         // Here the caller does get null, unlike the ad object in the Bigo case.
         EXPECT_EQ(p.netMarvel->NewObject(kNetMarvelVideoClass, "placement"), nullptr);
       }},
      {"no Firebase SDK is installed",
       [](const SdkPlatform& p) {
         p.firebase->LogEvent("level_end", {});
         p.firebase->SetUserProperty("channel", "organic");
         p.firebase->CheckAndFixDependencies(
             [](FirebaseDependencyStatus) { ADD_FAILURE() << "a missing Firebase never answers"; });
         p.firebase->SubscribeToTopic("voq_all", [](const FirebaseTaskResult&) {
           ADD_FAILURE() << "a missing Firebase never answers";
         });
       }},
      {"no AppsFlyer SDK is installed",
       [](const SdkPlatform& p) {
         p.appsFlyer->LogEvent("af_level", {});
         p.appsFlyer->LogAdRevenue("max", "AppLovin", "USD", 0.01, {});
         p.appsFlyer->InitSdk("dev-key", "com.matchvault");
         p.appsFlyer->StartSdk();
         p.appsFlyer->GetConversionData(nullptr);
         EXPECT_EQ(p.appsFlyer->GetAppsFlyerId(), "");
       }},
      {"no revenue plug-in is installed",
       [](const SdkPlatform& p) {
         p.revenue->ReportAdRevenue({});
         p.revenue->ReportAdRevenue({});
       }},
      {"no ad reports sink is installed",
       [](const SdkPlatform& p) {
         p.adReports->OnRequest({"rv", "id", "pass_video"}, "request");
         p.adReports->AFTrack("af_reward_show");
       }},
      {"no web-ad SDK is installed",
       [](const SdkPlatform& p) {
         p.webView->openH5UrlFromHolo("{}", std::make_shared<Zw::ZwTrackListener>(nullptr));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // A new capture for each case keeps the count below to one service.
    engine::ScopedLogCapture log;
    const SdkPlatform& platform = SdkPlatform::Current();
    c.use(platform);
    // The second round must add no warning. The MAX case makes six calls in all, three per round,
    // and still logs once.
    c.use(platform);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.missing));
  }
  // `device` stays null because callers branch on it, while an absent `startup` is filled with a
  // default.
  EXPECT_EQ(SdkPlatform::Current().device, nullptr) << "no bridge chooses the editor path";
  EXPECT_NE(SdkPlatform::Current().startup, nullptr) << "no start-up steps are the SDK's own";
}

TEST_F(SdkPlatformTest, InstallReplacesTheWholeRecord) {
  auto appsFlyer = std::make_shared<platform::AppsFlyerStandIn>();
  auto firebase = std::make_shared<platform::FirebaseStandIn>();
  SdkPlatform both;
  both.appsFlyer = appsFlyer;
  both.firebase = firebase;
  SdkPlatform::Install(both);
  SdkPlatform::Current().appsFlyer->LogEvent("af_level", {});
  SdkPlatform onlyFirebase;
  onlyFirebase.firebase = firebase;
  SdkPlatform::Install(onlyFirebase);

  engine::ScopedLogCapture log;
  SdkPlatform::Current().appsFlyer->LogEvent("af_level", {});
  EXPECT_EQ(appsFlyer->events().size(), 1u) << "the second install left AppsFlyer out";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no AppsFlyer SDK is installed"));
  // An installed service comes back as the same object, not wrapped.
  EXPECT_EQ(SdkPlatform::Current().firebase, firebase);
}

}  // namespace
}  // namespace VOQ
