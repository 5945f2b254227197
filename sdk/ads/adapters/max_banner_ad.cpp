/*
 * Keeps one MAX banner on screen on request and reports what happens to it. Show() stores the
 * callbacks and scene, creates the banner if needed and shows it. MAX events then come in through
 * the forwarder, which posts them to the main thread, where the Handle methods write reports and
 * call the caller back. The visible_ flag decides whether a loaded event counts as an impression.
 * SetupAdapter() must run before Show(), since it sets the unit id and subscribes.
 */
#include "sdk/ads/adapters/max_banner_ad.h"

#include <utility>

#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

constexpr std::string_view kRequestSource = "max_banner";
constexpr std::string_view kLoadFailureSource = "max";

}  // namespace

// Receives the banner events on MAX's threads and posts each, copied, to the main-thread queue;
// the posted call holds the adapter weakly. Revenue goes to the facade's own banner handler.
class MaxBannerForwarder final : public MaxBannerListener {
 public:
  explicit MaxBannerForwarder(std::weak_ptr<MaxBannerAd> adapter) : adapter_(std::move(adapter)) {}

  // The unit id is dropped here: the adapter handles each banner event it receives without
  // comparing units.
  void OnBannerLoaded(const std::string&, const MaxAdInfo& info) override {
    Post([info](MaxBannerAd& ad) { ad.HandleLoaded(info); });
  }
  void OnBannerLoadFailed(const std::string&, const MaxErrorInfo& error) override {
    Post([error](MaxBannerAd& ad) { ad.HandleLoadFailed(error); });
  }
  void OnBannerClicked(const std::string&, const MaxAdInfo& info) override {
    Post([info](MaxBannerAd& ad) { ad.HandleClicked(info); });
  }
  void OnBannerExpanded(const std::string& unitId, const MaxAdInfo&) override {
    VOQLog::Log(std::string("max_banner expanded: ") + unitId);
  }
  void OnBannerCollapsed(const std::string& unitId, const MaxAdInfo&) override {
    VOQLog::Log(std::string("max_banner collapsed: ") + unitId);
  }
  void OnBannerRevenuePaid(const std::string&, const MaxAdInfo&) override {}

 private:
  template <class Handle>
  void Post(Handle handle) {
    // The closure copies the weak pointer, so it does not depend on this forwarder. The locked
    // pointer keeps the adapter alive until the handler returns.
    MainThreadDispatcher::Enqueue([adapter = adapter_, handle = std::move(handle)] {
      if (const std::shared_ptr<MaxBannerAd> ad = adapter.lock()) handle(*ad);
    });
  }

  std::weak_ptr<MaxBannerAd> adapter_;
};

MaxBannerAd::MaxBannerAd() : showId_(Utils::getuuId()) {}

MaxBannerAd::~MaxBannerAd() = default;

void MaxBannerAd::SetupAdapter(const ThrottleConfig& config) {
  adUnitId_ = config.banID;
  // weak_from_this() yields an empty pointer unless a shared_ptr already owns the adapter, and
  // events would then be skipped; so this cannot move into the constructor.
  forwarder_ = std::make_shared<MaxBannerForwarder>(weak_from_this());
  SdkPlatform::Current().max->SubscribeBanner(forwarder_);
}

void MaxBannerAd::Show(const std::string& scene, ADDelegate::DidShow onShow,
                       ADDelegate::DidFail onFail) {
  onShow_ = std::move(onShow);
  onFail_ = std::move(onFail);
  scene_ = scene;
  visible_ = true;
  // Made once per Show(), so refreshes share it: a load and two refreshes while visible give one
  // request, three impressions and three onShow_ calls under one id.
  showId_ = Utils::getuuId();
  SdkPlatform::Current().adReports->OnRequest(ReportKey(), kRequestSource);
  MaxSdk& max = *SdkPlatform::Current().max;
  if (!created_) {
    max.CreateBanner(adUnitId_, MaxBannerPosition::BottomCenter);
    created_ = true;
  }
  max.ShowBanner(adUnitId_);
}

void MaxBannerAd::Hide() {
  visible_ = false;
  SdkPlatform::Current().max->HideBanner(adUnitId_);
}

// Clearing created_ makes the next Show() create the banner again; after Hide() the existing one
// is reused.
void MaxBannerAd::Destroy() {
  visible_ = false;
  created_ = false;
  SdkPlatform::Current().max->DestroyBanner(adUnitId_);
}

void MaxBannerAd::HandleLoaded(const MaxAdInfo& info) {
  VOQLog::Log(std::string(kFormatLabel) + " loaded: " + info.ToString());
  SdkPlatform::Current().adReports->OnLoaded(ReportKey(), info.networkName);
  if (!visible_) {
    // A refresh while the game keeps the banner hidden stays hidden.
    SdkPlatform::Current().max->HideBanner(adUnitId_);
    return;
  }
  SdkPlatform::Current().adReports->OnImpression(ReportKey(), info.networkName);
  if (onShow_) onShow_(scene_);
}

void MaxBannerAd::HandleLoadFailed(const MaxErrorInfo& error) {
  VOQLog::Log(std::string(kFormatLabel) + " load failed: " + error.codeName + " " + error.message);
  SdkPlatform::Current().adReports->OnLoadFailure(
      ReportKey(), "MAX load failed: " + error.codeName + " - " + error.message,
      kLoadFailureSource);
  // The callback is kept, so a later failed refresh calls it again; while hidden, the failure is
  // just logged and reported.
  if (visible_ && onFail_) onFail_(scene_);
}

void MaxBannerAd::HandleClicked(const MaxAdInfo& info) {
  VOQLog::Log(std::string(kFormatLabel) + " clicked");
  SdkPlatform::Current().adReports->OnClicked(ReportKey(), info.networkName);
}

}  // namespace VOQ
