#pragma once

#include <memory>
#include <string>

#include "sdk/ads/netmarvel/ad_interaction_listener.h"
#include "sdk/ads/netmarvel/net_marvel_java.h"

namespace VOQ {

// The Java proxy of "com.VOQ.wob.VOQ.VOQAdListener": each method Java calls is forwarded to the
// same operation of the listener, on the calling thread. It holds the listener weakly; with none
// (or one that is gone) it ignores everything.
class NetAdListener final : public JavaAdListenerProxy {
 public:
  explicit NetAdListener(std::weak_ptr<AdInteractionListener> listener)
      : listener_(std::move(listener)) {}

  void onAdLoaded(double ecpm) override;
  void onAdLoadFailed(int code, const std::string& msg) override;
  void onAdShow() override;
  void onAdShowFailed(int code, const std::string& msg) override;
  void onAdClicked() override;
  void onAdClosed() override;
  void onReward() override;

 private:
  std::weak_ptr<AdInteractionListener> listener_;
};

}  // namespace VOQ
