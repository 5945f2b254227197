#pragma once

#include <string>

#include "sdk/ads/ad_delegate.h"
#include "sdk/ads/gg_ad_info.h"
#include "sdk/ads/throttle_config.h"

namespace VOQ {

// What the ad facade asks of every adapter (one per network, format and ad unit). Main thread.
class iAd {
 public:
  virtual ~iAd() = default;

  // Takes the unit's configuration, subscribes to the network and starts the first load unless
  // the unit's throttle refuses it.
  virtual void SetupAdapter(const ThrottleConfig& config) = 0;
  // The network reports a loaded ad for the unit.
  virtual bool IsReady() const = 0;
  // Whether a show was handed to the network since the last call; clears the flag.
  virtual bool ConsumeShowStarted() = 0;
  // The id tying the load, show, click and revenue reports of one impression together.
  virtual std::string GetShowId() const = 0;
  // The network that filled the loaded ad, or empty.
  virtual std::string GetLoadedNetwork() const = 0;
  // -1 refused by the throttle, 0 not ready, otherwise the loaded ad's bid.
  virtual double GetPrice(const std::string& scene) = 0;
  virtual const GGAdInfo& GetAdInfo() const = 0;
  virtual void SetPaused(bool paused) = 0;
};

// After a Show exactly one outcome follows: onHide (with onReward, or onFail with the
// closed-early marker, for rewarded ads), or onFail. Every callback comes on the main thread.
class iRewarVideoAd : public virtual iAd {
 public:
  virtual void Show(const std::string& scene, ADDelegate::DidReward onReward,
                    ADDelegate::DidFail onFail, ADDelegate::DidHide onHide) = 0;
};

class iInterstitialAd : public virtual iAd {
 public:
  virtual void Show(const std::string& scene, ADDelegate::DidFail onFail,
                    ADDelegate::DidHide onHide) = 0;
};

class iOpenAd : public virtual iAd {
 public:
  virtual void Show(const std::string& scene, ADDelegate::DidFail onFail,
                    ADDelegate::DidHide onHide) = 0;
};

class iBannerAds : public virtual iAd {
 public:
  virtual void Show(const std::string& scene, ADDelegate::DidShow onShow,
                    ADDelegate::DidFail onFail) = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

}  // namespace VOQ
