#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace VOQ {

// The AppLovin MAX SDK as the adapters see it. The platform layer provides the implementation
// (SdkPlatform::max);
// like the vendor SDK it calls listeners back on its own threads, so a listener must move to the
// main thread before touching anything.

enum class MaxAdFormat { Rewarded, Interstitial, AppOpen };

// The description of a loaded or shown ad.
struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0;
  std::string revenuePrecision;
  std::string dspName;
  nlohmann::json waterfallInfo;

  std::string ToString() const;
};

struct MaxErrorInfo {
  int code = 0;
  std::string codeName;
  std::string message;

  // The error's own text form.
  std::string ToString() const;
};

struct MaxReward {
  std::string label;
  int amount = 0;
};

// The events of one full-screen format; every unit of that format shares them. Called on the
// SDK's threads.
class MaxFullScreenListener {
 public:
  virtual ~MaxFullScreenListener() = default;
  virtual void OnAdLoaded(const std::string& unitId, const MaxAdInfo& info) = 0;
  virtual void OnAdLoadFailed(const std::string& unitId, const MaxErrorInfo& error) = 0;
  virtual void OnAdDisplayFailed(const std::string& unitId, const MaxErrorInfo& error,
                                 const MaxAdInfo& info) = 0;
  virtual void OnAdDisplayed(const std::string& unitId, const MaxAdInfo& info) = 0;
  virtual void OnAdClicked(const std::string& unitId, const MaxAdInfo& info) = 0;
  virtual void OnAdHidden(const std::string& unitId, const MaxAdInfo& info) = 0;
  // Rewarded units only.
  virtual void OnAdReceivedReward(const std::string& unitId, const MaxReward& reward,
                                  const MaxAdInfo& info) = 0;
  virtual void OnAdRevenuePaid(const std::string& unitId, const MaxAdInfo& info) = 0;
};

// Where a banner sits on the screen.
enum class MaxBannerPosition { BottomCenter };

// The banner events; every banner unit shares them. Each refresh of a shown banner arrives as
// another loaded event. Called on the SDK's threads.
class MaxBannerListener {
 public:
  virtual ~MaxBannerListener() = default;
  virtual void OnBannerLoaded(const std::string& unitId, const MaxAdInfo& info) = 0;
  virtual void OnBannerLoadFailed(const std::string& unitId, const MaxErrorInfo& error) = 0;
  virtual void OnBannerClicked(const std::string& unitId, const MaxAdInfo& info) = 0;
  virtual void OnBannerExpanded(const std::string& unitId, const MaxAdInfo& info) = 0;
  virtual void OnBannerCollapsed(const std::string& unitId, const MaxAdInfo& info) = 0;
  virtual void OnBannerRevenuePaid(const std::string& unitId, const MaxAdInfo& info) = 0;
};

class MaxSdk {
 public:
  virtual ~MaxSdk() = default;

  // Starts the SDK; `onInitialized` is called once, on an SDK thread, when it is ready.
  virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
  virtual void SetVerboseLogging(bool verbose) = 0;
  // The SDK keeps only a weak reference: a listener that is gone is no longer called.
  virtual void Subscribe(MaxAdFormat format, std::weak_ptr<MaxFullScreenListener> listener) = 0;
  virtual void LoadAd(MaxAdFormat format, const std::string& unitId) = 0;
  virtual bool IsAdReady(MaxAdFormat format, const std::string& unitId) const = 0;
  virtual void ShowAd(MaxAdFormat format, const std::string& unitId) = 0;
  virtual void ShowMediationDebugger() = 0;

  // Banners. The SDK keeps only a weak reference to the listener.
  virtual void SubscribeBanner(std::weak_ptr<MaxBannerListener> listener) = 0;
  virtual void CreateBanner(const std::string& unitId, MaxBannerPosition position) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;
  virtual void DestroyBanner(const std::string& unitId) = 0;
};

}  // namespace VOQ
