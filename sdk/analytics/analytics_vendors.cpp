#include "sdk/analytics/analytics_vendors.h"

#include <utility>

namespace VOQ {
namespace {

class SilentFirebase final : public FirebaseAnalyticsSdk {
 public:
  void LogEvent(std::string_view, const FirebaseParameters&) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
};

class SilentAppsFlyer final : public AppsFlyerSdk {
 public:
  void LogEvent(std::string_view, const std::map<std::string, std::string>&) override {}
  void LogAdRevenue(std::string_view, std::string_view, std::string_view, double,
                    const std::map<std::string, std::string>&) override {}
};

std::shared_ptr<FirebaseAnalyticsSdk>& InstalledFirebase() {
  // Starting with the silent object means the dereference in the getter is valid before anything
  // has been installed.
  static std::shared_ptr<FirebaseAnalyticsSdk> sdk = std::make_shared<SilentFirebase>();
  return sdk;
}

std::shared_ptr<AppsFlyerSdk>& InstalledAppsFlyer() {
  static std::shared_ptr<AppsFlyerSdk> sdk = std::make_shared<SilentAppsFlyer>();
  return sdk;
}

}  // namespace

FirebaseAnalyticsSdk& AnalyticsVendors::Firebase() {
  return *InstalledFirebase();
}

AppsFlyerSdk& AnalyticsVendors::AppsFlyer() {
  return *InstalledAppsFlyer();
}

void AnalyticsVendors::SetFirebase(std::shared_ptr<FirebaseAnalyticsSdk> sdk) {
  // Null puts the silent object back, so the slot is never empty. A reference obtained earlier may
  // dangle afterwards, as the slot gives up its share of the old object; fetch it again instead of
  // keeping it.
  InstalledFirebase() = sdk ? std::move(sdk) : std::make_shared<SilentFirebase>();
}

void AnalyticsVendors::SetAppsFlyer(std::shared_ptr<AppsFlyerSdk> sdk) {
  InstalledAppsFlyer() = sdk ? std::move(sdk) : std::make_shared<SilentAppsFlyer>();
}

}  // namespace VOQ
