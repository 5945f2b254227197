#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/ads/netmarvel/ad_interaction_listener.h"
#include "sdk/ads/netmarvel/net_marvel_java.h"

namespace VOQ {

// One NetMarvel ad object of the Java adapter library, made for a placement id with a new
// listener proxy forwarding to `listener`. A library without the class leaves it empty: it loads
// and shows nothing and is never ready.
class NetMarvelAdWrapper {
 public:
  virtual ~NetMarvelAdWrapper() = default;
  void Load();
  void Show();
  bool IsReady() const;

 protected:
  NetMarvelAdWrapper(std::string_view javaClass, const std::string& placementId,
                     std::weak_ptr<AdInteractionListener> listener);

 private:
  std::shared_ptr<NetMarvelJavaObject> androidJavaObject_;
};

class NetMarvelRewardVideoAd final : public NetMarvelAdWrapper {
 public:
  NetMarvelRewardVideoAd(const std::string& placementId,
                         std::weak_ptr<AdInteractionListener> listener)
      : NetMarvelAdWrapper(kNetMarvelVideoClass, placementId, std::move(listener)) {}
};

class NetMarvelInterstitiaAd final : public NetMarvelAdWrapper {
 public:
  NetMarvelInterstitiaAd(const std::string& placementId,
                         std::weak_ptr<AdInteractionListener> listener)
      : NetMarvelAdWrapper(kNetMarvelInterstitialClass, placementId, std::move(listener)) {}
};

}  // namespace VOQ
