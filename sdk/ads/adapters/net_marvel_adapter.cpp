#include "sdk/ads/adapters/net_marvel_adapter.h"

#include <utility>

namespace VOQ {
namespace {

using Format = BidFloorAdTraits::Format;

BidFloorAdTraits Traits(Format format, std::string_view label, std::string_view revenueFormat,
                        std::string_view shownAfEvent, std::string_view rewardAfEvent) {
  BidFloorAdTraits traits;
  traits.format = format;
  traits.formatLabel = label;
  traits.networkLabel = NetMarvelAdapter::kNetworkLabel;
  traits.revenueFormat = revenueFormat;
  traits.shownAfEvent = shownAfEvent;
  traits.rewardAfEvent = rewardAfEvent;
  // A reward after the close comes too late: the close already gave the show its outcome.
  traits.paysLateReward = false;
  return traits;
}

}  // namespace

template <class Handle>
void NetMarvelAdapter::Post(Handle handle) {
  PostToMain(weak_from_this(), [handle = std::move(handle)](BidFloorAd& ad) {
    handle(static_cast<NetMarvelAdapter&>(ad));
  });
}

std::weak_ptr<AdInteractionListener> NetMarvelAdapter::AsListener() {
  return std::static_pointer_cast<NetMarvelAdapter>(shared_from_this());
}

void NetMarvelAdapter::RequestNetworkLoad(const std::string& unitId) {
  wrapper_ = MakeWrapper(unitId);
  wrapper_->Load();
}

void NetMarvelAdapter::OnAdLoaded(double price) {
  Post([price](NetMarvelAdapter& ad) { ad.HandleLoaded(price); });
}

void NetMarvelAdapter::OnAdLoadFailed(int code, const std::string& message) {
  Post([code, message](NetMarvelAdapter& ad) { ad.HandleLoadFailed(code, message); });
}

void NetMarvelAdapter::OnAdShow() {
  Post([](NetMarvelAdapter& ad) { ad.HandleShown(); });
}

void NetMarvelAdapter::OnAdShowFailed(int code, const std::string& message) {
  Post([code, message](NetMarvelAdapter& ad) { ad.HandleShowError(code, message); });
}

void NetMarvelAdapter::OnAdClicked() {
  Post([](NetMarvelAdapter& ad) { ad.HandleClicked(); });
}

void NetMarvelAdapter::OnAdClosed() {
  Post([](NetMarvelAdapter& ad) { ad.HandleDismissed(); });
}

void NetMarvelAdapter::OnReward() {
  Post([](NetMarvelAdapter& ad) { ad.HandleReward(); });
}

NMVideoAd::NMVideoAd()
    : NetMarvelAdapter(Traits(Format::Rewarded, kFormatLabel, "REWARDED",
                              "af_netmarvel_ad_displayed", "af_netmarvel_ad_rewarded")) {}

NMInterstitiaAd::NMInterstitiaAd()
    : NetMarvelAdapter(Traits(Format::Interstitial, kFormatLabel, "INTER", {}, {})) {}

}  // namespace VOQ
