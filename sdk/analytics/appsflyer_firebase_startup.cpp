#include "sdk/analytics/appsflyer_firebase_startup.h"

#include "engine/scene/game_object.h"
#include "sdk/analytics/appsflyer_adapter.h"
#include "sdk/analytics/appsflyer_conversion.h"
#include "sdk/analytics/firebase_adapter.h"

namespace VOQ {

std::optional<AFConversionInfo> VendorStartupParts::StoredAttribution() {
  AFConversionInfo stored = VOQAppsflyerAdapter::conversionInfo();
  if (IsInitial(stored)) return std::nullopt;
  return stored;
}

void VendorStartupParts::StartAppsFlyer(engine::GameObject& holder, const std::string& devKey,
                                        const std::string& appId, bool debug) {
  holder.AddComponent<VOQAppsflyerAdapter>(appsFlyer_).StartSdk(devKey, appId, debug);
}

std::string VendorStartupParts::AppsFlyerId() {
  if (VOQAppsflyerAdapter* adapter = VOQAppsflyerAdapter::Instance()) return adapter->AppsFlyerId();
  return appsFlyer_ ? appsFlyer_->GetAppsFlyerId() : std::string();
}

void VendorStartupParts::AddFirebaseAdapter(engine::GameObject& sdkObject) {
  if (sdkObject.GetComponent<VOQFirebaseAdapter>()) return;
  sdkObject.AddComponent<VOQFirebaseAdapter>(firebase_);
}

}  // namespace VOQ
