#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace VOQ {

// A Firebase event parameter: text or a number.
using FirebaseParameter = std::variant<std::string, double>;
using FirebaseParameters = std::map<std::string, FirebaseParameter>;

// Firebase Analytics as the SDK calls it. The platform layer provides the implementation
// (SdkPlatform::firebase).
// Main thread.
class FirebaseAnalyticsSdk {
 public:
  virtual ~FirebaseAnalyticsSdk() = default;
  virtual void LogEvent(std::string_view name, const FirebaseParameters& parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

// AppsFlyer's in-app events and ad revenue as the SDK calls them (SdkPlatform::appsFlyer). Main
// thread.
class AppsFlyerSdk {
 public:
  virtual ~AppsFlyerSdk() = default;
  virtual void LogEvent(std::string_view name,
                        const std::map<std::string, std::string>& values) = 0;
  // One paid impression: the mediation network, the ad's own network, the currency and the
  // revenue, with further details.
  virtual void LogAdRevenue(std::string_view mediationNetwork, std::string_view monetizationNetwork,
                            std::string_view currency, double revenue,
                            const std::map<std::string, std::string>& details) = 0;
};

}  // namespace VOQ
