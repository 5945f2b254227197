/*
 * Relays ad events from the Java proxy to the listener, adding no state or thread switch of its
 * own.
 */
#include "sdk/ads/netmarvel/net_ad_listener.h"

namespace VOQ {

void NetAdListener::onAdLoaded(double ecpm) {
  // lock() keeps the listener alive until the forwarded call returns, even if its last other owner
  // lets go on another thread meanwhile. Testing the pointer before locking would leave that gap
  // open.
  if (const auto listener = listener_.lock()) listener->OnAdLoaded(ecpm);
}

void NetAdListener::onAdLoadFailed(int code, const std::string& msg) {
  if (const auto listener = listener_.lock()) listener->OnAdLoadFailed(code, msg);
}

void NetAdListener::onAdShow() {
  if (const auto listener = listener_.lock()) listener->OnAdShow();
}

void NetAdListener::onAdShowFailed(int code, const std::string& msg) {
  if (const auto listener = listener_.lock()) listener->OnAdShowFailed(code, msg);
}

void NetAdListener::onAdClicked() {
  if (const auto listener = listener_.lock()) listener->OnAdClicked();
}

void NetAdListener::onAdClosed() {
  if (const auto listener = listener_.lock()) listener->OnAdClosed();
}

void NetAdListener::onReward() {
  if (const auto listener = listener_.lock()) listener->OnReward();
}

}  // namespace VOQ
