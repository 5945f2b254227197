/*
 * Holds the one installed set of platform services and fills its gaps, so SDK code can call a
 * member other than the device bridge without a null check. Install passes the given set through
 * WithNullObjects, which gives empty members a default object, and Current hands out the result.
 * The null objects accept the calls of their interface and report through a MissingNotice that
 * warns on the first use only. They drop the callbacks they are given, except NullWebSdk, which
 * does call back. Installing again builds new null objects, whose notices can warn once more.
 */
#include "sdk/core/sdk_platform.h"

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/ads/ad_reports.h"
#include "sdk/ads/ad_revenue_plugin.h"
#include "sdk/ads/adapters/bigo_ads_sdk.h"
#include "sdk/ads/adapters/max_sdk.h"
#include "sdk/ads/netmarvel/net_marvel_java.h"
#include "sdk/analytics/appsflyer_sdk.h"
#include "sdk/analytics/firebase_sdk.h"
#include "sdk/core/startup_parts.h"
#include "sdk/core/voq_log.h"
#include "sdk/webads/zw_web_sdk.h"

namespace VOQ {
namespace {

// Logs the first use of a member that was not installed.
class MissingNotice {
 public:
  // Builds the whole line up front, for example "platform: no MAX SDK is installed; no MAX ad will
  // load", so Used has nothing left to compose.
  MissingNotice(std::string_view what, std::string_view consequence)
      : text_("platform: no " + std::string(what) + " is installed; " + std::string(consequence)) {}
  void Used() {
    // The exchange hands false to exactly one caller, so even simultaneous first uses from several
    // threads log a single line.
    if (!logged_.exchange(true)) VOQLog::LogWarning(text_);
  }

 private:
  std::string text_;
  std::atomic<bool> logged_ = false;
};

// Subscribed listeners are dropped without being stored, so no load result or failure reaches
// them; code waiting for one needs its own way to go on.
class NullMaxSdk final : public MaxSdk {
 public:
  void Initialize(const std::string&, std::function<void()>) override { notice_.Used(); }
  void SetVerboseLogging(bool) override { notice_.Used(); }
  void Subscribe(MaxAdFormat, std::weak_ptr<MaxFullScreenListener>) override { notice_.Used(); }
  void LoadAd(MaxAdFormat, const std::string&) override { notice_.Used(); }
  bool IsAdReady(MaxAdFormat, const std::string&) const override {
    notice_.Used();
    return false;
  }
  void ShowAd(MaxAdFormat, const std::string&) override { notice_.Used(); }
  void ShowMediationDebugger() override { notice_.Used(); }
  void SubscribeBanner(std::weak_ptr<MaxBannerListener>) override { notice_.Used(); }
  void CreateBanner(const std::string&, MaxBannerPosition) override { notice_.Used(); }
  void ShowBanner(const std::string&) override { notice_.Used(); }
  void HideBanner(const std::string&) override { notice_.Used(); }
  void DestroyBanner(const std::string&) override { notice_.Used(); }

 private:
  // Mutable because IsAdReady is const and still has to mark the notice as used.
  mutable MissingNotice notice_{"MAX SDK", "no MAX ad will load"};
};

// Shares the notice of the NullBigoAds that creates it, so the SDK and its ads produce one warning
// together. CreateAd has used that notice before an ad exists, so the methods that do not touch it
// hide nothing.
class NullBigoAd final : public BigoAd {
 public:
  explicit NullBigoAd(MissingNotice& notice) : notice_(notice) {}
  void SetListener(std::weak_ptr<BigoAdListener>) override {}
  void Load() override { notice_.Used(); }
  void Show() override { notice_.Used(); }
  void DestroyAd() override {}
  // Expired and without a price, so a caller that checks either finds no ad to show or bid with.
  bool IsExpired() const override { return true; }
  std::optional<double> BidPrice() const override { return std::nullopt; }

 private:
  MissingNotice& notice_;
};

// Never finishes its initialisation, so no Bigo Ads adapter is made.
class NullBigoAds final : public BigoAdsSdk {
 public:
  void Initialize(const BigoAdConfig&, std::function<void()>) override { notice_.Used(); }
  std::shared_ptr<BigoAd> CreateAd(BigoAdKind, const std::string&) override {
    notice_.Used();
    // Returns a real object rather than null, so the caller can set a listener and call Load
    // without a check.
    return std::make_shared<NullBigoAd>(notice_);
  }

 private:
  MissingNotice notice_{"Bigo Ads SDK", "no Bigo ad will load"};
};

class NullNetMarvelJava final : public NetMarvelJava {
 public:
  void CallStatic(std::string_view, std::string_view, const Argument&) override { notice_.Used(); }
  std::shared_ptr<NetMarvelJavaObject> NewObject(std::string_view, const std::string&) override {
    notice_.Used();
    // Unlike CreateAd above, this answers null: whoever asks for a Java object has to handle
    // getting none.
    return nullptr;
  }

 private:
  MissingNotice notice_{"NetMarvel library", "no NetMarvel ad will load"};
};

// Never answers a task, so the Firebase adapter stays uninitialised.
class NullFirebase final : public FirebaseSdk {
 public:
  void LogEvent(std::string_view, const FirebaseParameters&) override { notice_.Used(); }
  void SetUserProperty(std::string_view, std::string_view) override { notice_.Used(); }
  // The status callback is dropped uncalled, so work placed inside it does not run.
  void CheckAndFixDependencies(std::function<void(FirebaseDependencyStatus)>) override {
    notice_.Used();
  }
  void GetAnalyticsInstanceId(
      std::function<void(const FirebaseTaskResult&, const std::string&)>) override {
    notice_.Used();
  }
  void SetMessagingHandlers(std::function<void(const std::string&)>,
                            std::function<void(const FirebaseMessage&)>) override {
    notice_.Used();
  }
  void ClearMessagingHandlers() override { notice_.Used(); }
  void SubscribeToTopic(const std::string&, TaskDone) override { notice_.Used(); }
  void RequestNotificationPermission(TaskDone) override { notice_.Used(); }
  bool TokenRegistrationOnInitEnabled() const override {
    notice_.Used();
    return false;
  }
  void SetTokenRegistrationOnInitEnabled(bool) override { notice_.Used(); }

 private:
  mutable MissingNotice notice_{"Firebase SDK", "its events are dropped and messaging is off"};
};

// Never answers, so attribution does not arrive (the start-up goes on at its deadline).
class NullAppsFlyer final : public AppsFlyerSdk {
 public:
  void LogEvent(std::string_view, const std::map<std::string, std::string>&) override {
    notice_.Used();
  }
  void LogAdRevenue(std::string_view, std::string_view, std::string_view, double,
                    const std::map<std::string, std::string>&) override {
    notice_.Used();
  }
  void SetIsDebug(bool) override { notice_.Used(); }
  void InitSdk(const std::string&, const std::string&) override { notice_.Used(); }
  void StartSdk() override { notice_.Used(); }
  void GetConversionData(std::shared_ptr<AppsFlyerReceiver>) override { notice_.Used(); }
  std::string GetAppsFlyerId() const override {
    notice_.Used();
    return {};
  }
  void SetAppInviteOneLinkId(const std::string&) override { notice_.Used(); }
  void GenerateUserInviteLink(const std::map<std::string, std::string>&,
                              std::shared_ptr<AppsFlyerReceiver>) override {
    notice_.Used();
  }

 private:
  mutable MissingNotice notice_{"AppsFlyer SDK",
                                "its events are dropped and attribution will not arrive"};
};

class NullRevenuePlugin final : public MintegralRevenueSdk {
 public:
  void ReportAdRevenue(const MintegralRevenueParams&) override { notice_.Used(); }

 private:
  MissingNotice notice_{"revenue plug-in", "its reports are dropped"};
};

class NullAdReports final : public AdReports {
 public:
  void OnRequest(const AdReportKey&, std::string_view) override { notice_.Used(); }
  void OnLoaded(const AdReportKey&, std::string_view) override { notice_.Used(); }
  void OnLoadFailure(const AdReportKey&, std::string_view, std::string_view) override {
    notice_.Used();
  }
  void OnTriggeredSuccess(const AdReportKey&) override { notice_.Used(); }
  void OnTriggeredFail(const AdReportKey&, std::string_view) override { notice_.Used(); }
  void OnImpression(const AdReportKey&, std::string_view) override { notice_.Used(); }
  void OnShowFailure(const AdReportKey&, std::string_view, std::string_view) override {
    notice_.Used();
  }
  void OnClicked(const AdReportKey&, std::string_view) override { notice_.Used(); }
  void OnRewarded(const AdReportKey&, std::string_view) override { notice_.Used(); }
  void OnBidding(std::string_view, std::string_view, std::string_view,
                 const std::vector<AdBid>&) override {
    notice_.Used();
  }
  void AFTrack(std::string_view) override { notice_.Used(); }

 private:
  MissingNotice notice_{"ad reports sink", "ad reports are dropped"};
};

// No page can open: each one ends at once, unpaid, so its caller is not left waiting.
class NullWebSdk final : public Zw::ZwWebSdk {
 public:
  void openH5UrlFromHolo(const std::string&,
                         std::shared_ptr<Zw::ZwTrackListener> listener) override {
    notice_.Used();
    // Runs on the calling thread before openH5UrlFromHolo returns, so a caller must have its own
    // state in place before it opens a page.
    if (listener) listener->onPageClose(false, false);
  }

 private:
  MissingNotice notice_{"web-ad SDK", "no web-ad page will open"};
};

// `Null` is named by the caller and `Member` deduced; Null must derive from Member and need no
// constructor arguments. A member already set is left alone.
template <typename Null, typename Member>
void FillEmpty(std::shared_ptr<Member>& member) {
  if (!member) member = std::make_shared<Null>();
}

// `device` is the one member not filled, so it can still be null here and its users must check.
// The start-up default is StartupParts itself, which does the real steps instead of dropping them.
SdkPlatform WithNullObjects(SdkPlatform platform) {
  FillEmpty<StartupParts>(platform.startup);
  FillEmpty<NullMaxSdk>(platform.max);
  FillEmpty<NullFirebase>(platform.firebase);
  FillEmpty<NullAppsFlyer>(platform.appsFlyer);
  FillEmpty<NullRevenuePlugin>(platform.revenue);
  FillEmpty<NullAdReports>(platform.adReports);
  FillEmpty<NullBigoAds>(platform.bigoAds);
  FillEmpty<NullNetMarvelJava>(platform.netMarvel);
  FillEmpty<NullWebSdk>(platform.webView);
  return platform;
}

SdkPlatform& Installed() {
  // Built on the first access, so Current works before anything was installed.
  static SdkPlatform platform = WithNullObjects({});
  return platform;
}

}  // namespace

void SdkPlatform::Install(SdkPlatform platform) {
  // The new set is completed before it is assigned. The assignment changes the object that Current
  // refers to: a reference kept from Current shows the new members, while a shared_ptr copied out
  // of it keeps its old object alive.
  Installed() = WithNullObjects(std::move(platform));
}

const SdkPlatform& SdkPlatform::Current() {
  return Installed();
}

}  // namespace VOQ
