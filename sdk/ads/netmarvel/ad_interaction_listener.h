#pragma once

#include <string>

namespace VOQ {

// What a NetMarvel ad object reports, forwarded by the bridge's listener proxy on the Java thread
// that calls it.
class AdInteractionListener {
 public:
  virtual ~AdInteractionListener() = default;
  virtual void OnAdLoaded(double price) = 0;
  virtual void OnAdLoadFailed(int code, const std::string& message) = 0;
  virtual void OnAdShow() = 0;
  virtual void OnAdShowFailed(int code, const std::string& message) = 0;
  virtual void OnAdClicked() = 0;
  virtual void OnAdClosed() = 0;
  virtual void OnReward() = 0;
};

}  // namespace VOQ
