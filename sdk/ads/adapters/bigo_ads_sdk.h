#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VOQ {

// The Bigo Ads SDK as the adapters see it. The platform layer provides the implementation
// (SdkPlatform::bigoAds); like the vendor's plug-in it calls back on its own thread, so a listener
// must move to the main thread before touching anything.

enum class BigoAdKind { Rewarded, Interstitial, Splash };

// What the SDK is initialised with.
struct BigoAdConfig {
  std::string appId;
  bool debugLog = false;
  // Extra initialisation values by key.
  std::map<std::string, std::string> extras;
};

struct BigoAdError {
  int code = 0;
  std::string message;
};

// The callbacks of one ad object, on the SDK's thread.
class BigoAdListener {
 public:
  virtual ~BigoAdListener() = default;
  virtual void OnAdLoaded() = 0;
  virtual void OnAdLoadFailed(const BigoAdError& error) = 0;
  virtual void OnAdShown() = 0;
  // The ad failed while it was being shown.
  virtual void OnAdError(const BigoAdError& error) = 0;
  virtual void OnAdClicked() = 0;
  virtual void OnAdDismissed() = 0;
  // Rewarded ads only.
  virtual void OnAdRewarded() = 0;
};

// One ad object of a unit: it loads one ad at a time, shows it once, and is destroyed before the
// next load. Any thread.
class BigoAd {
 public:
  virtual ~BigoAd() = default;
  // The SDK keeps only a weak reference: a listener that is gone is no longer called.
  virtual void SetListener(std::weak_ptr<BigoAdListener> listener) = 0;
  // Loads an ad with a new, empty request.
  virtual void Load() = 0;
  virtual void Show() = 0;
  // Releases the loaded ad, if any.
  virtual void DestroyAd() = 0;
  // Whether the loaded ad can no longer be shown; true while none is loaded.
  virtual bool IsExpired() const = 0;
  // The loaded ad's bid price in thousandths of the revenue; none when the ad carries no bid.
  virtual std::optional<double> BidPrice() const = 0;
};

class BigoAdsSdk {
 public:
  virtual ~BigoAdsSdk() = default;
  // Starts the SDK; `onFinished` is called once, on an SDK thread, when its initialisation ends
  // (whatever its outcome).
  virtual void Initialize(const BigoAdConfig& config, std::function<void()> onFinished) = 0;
  // A new ad object of `kind` for the unit.
  virtual std::shared_ptr<BigoAd> CreateAd(BigoAdKind kind, const std::string& unitId) = 0;
};

}  // namespace VOQ
