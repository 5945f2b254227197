#pragma once

#include <memory>
#include <string>

#include "sdk/ads/ad_reports.h"
#include "sdk/ads/adapters/max_sdk.h"
#include "sdk/ads/i_ad.h"

namespace VOQ {

class MaxBannerForwarder;

// The AppLovin MAX banner of the configured banner unit: created at the bottom centre of the
// screen on the first show, shown and hidden on request, refreshed by MAX itself (each refresh is
// another loaded event, an impression while the game wants the banner on screen). It takes part in
// no bidding and has no throttle. MAX calls back on its own threads; every event is posted to the
// main-thread queue and handled there. Owned through shared_ptr.
class MaxBannerAd final : public iBannerAds, public std::enable_shared_from_this<MaxBannerAd> {
 public:
  static constexpr const char* kFormatLabel = "max_banner";

  MaxBannerAd();
  ~MaxBannerAd() override;

  void SetupAdapter(const ThrottleConfig& config) override;
  bool IsReady() const override { return true; }
  bool ConsumeShowStarted() override { return false; }
  std::string GetShowId() const override { return showId_; }
  std::string GetLoadedNetwork() const override { return {}; }
  double GetPrice(const std::string& /*scene*/) override { return 0; }
  // A banner has no loaded-ad record: an empty one.
  const GGAdInfo& GetAdInfo() const override { return noInfo_; }
  void SetPaused(bool /*paused*/) override {}

  void Show(const std::string& scene, ADDelegate::DidShow onShow,
            ADDelegate::DidFail onFail) override;
  void Hide() override;
  void Destroy() override;

  bool visible() const { return visible_; }
  bool created() const { return created_; }
  const std::string& adUnitId() const { return adUnitId_; }

 private:
  friend class MaxBannerForwarder;

  AdReportKey ReportKey() const { return {kFormatLabel, showId_, scene_}; }
  void HandleLoaded(const MaxAdInfo& info);
  void HandleLoadFailed(const MaxErrorInfo& error);
  void HandleClicked(const MaxAdInfo& info);

  ADDelegate::DidShow onShow_;
  ADDelegate::DidFail onFail_;
  std::string scene_;
  bool visible_ = false;
  std::string showId_;
  bool created_ = false;
  std::string adUnitId_;
  const GGAdInfo noInfo_;
  std::shared_ptr<MaxBannerForwarder> forwarder_;
};

}  // namespace VOQ
