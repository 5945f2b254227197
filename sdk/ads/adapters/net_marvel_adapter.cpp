/*
 * Turns the events of a NetMarvel ad object into calls on the bid-floor base. A load builds a
 * wrapper that reports to this adapter; each event copies its arguments into a lambda, and Post
 * queues it so that the matching Handle method runs on the main thread. The two concrete units
 * differ in their traits and in the wrapper they make.
 */
#include "sdk/ads/adapters/net_marvel_adapter.h"

#include <utility>

namespace VOQ {
namespace {

using Format = BidFloorAdTraits::Format;

}  // namespace

// Every NetMarvel unit reports under NetMarvel's name. A reward after the close comes too late:
// the close already gave the show its outcome.
BidFloorAdTraits NetMarvelAdapter::WithNetMarvelFacts(BidFloorAdTraits traits) {
  traits.networkLabel = kNetworkLabel;
  traits.paysLateReward = false;
  return traits;
}

template <class Handle>
void NetMarvelAdapter::Post(Handle handle) {
  // The queue gets a weak reference, so a pending event does not by itself keep the adapter alive.
  // The downcast holds because the object posted is this adapter.
  PostToMain(weak_from_this(), [handle = std::move(handle)](BidFloorAd& ad) {
    handle(static_cast<NetMarvelAdapter&>(ad));
  });
}

std::weak_ptr<AdInteractionListener> NetMarvelAdapter::AsListener() {
  // The adapter must already be owned by a shared_ptr, otherwise shared_from_this throws.
  // Returning a weak pointer avoids an ownership cycle from adapter to wrapper to Java object to
  // proxy and back.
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
    : NetMarvelAdapter({.format = Format::Rewarded,
                        .formatLabel = kFormatLabel,
                        .revenueFormat = "REWARDED",
                        .shownAfEvent = "af_netmarvel_ad_displayed",
                        .rewardAfEvent = "af_netmarvel_ad_rewarded"}) {}

NMInterstitiaAd::NMInterstitiaAd()
    : NetMarvelAdapter(
          {.format = Format::Interstitial, .formatLabel = kFormatLabel, .revenueFormat = "INTER"}) {
}

}  // namespace VOQ
