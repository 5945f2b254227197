#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics/appsflyer_native.h"
#include "sdk/analytics/firebase_native.h"
#include "sdk/core/startup_parts.h"

namespace VOQ {

// The start-up's AppsFlyer and Firebase steps done by the SDK's own adapters over the platform's
// vendor SDKs; every other step is the SDK's own. Install with StartupParts::Set. Main thread.
class VendorStartupParts : public StartupParts {
 public:
  VendorStartupParts(std::shared_ptr<AppsFlyerNative> appsFlyer,
                     std::shared_ptr<FirebaseNative> firebase)
      : appsFlyer_(std::move(appsFlyer)), firebase_(std::move(firebase)) {}

  // The stored record once attribution reached it; nullopt while it is initial.
  std::optional<AFConversionInfo> StoredAttribution() override;
  void StartAppsFlyer(engine::GameObject& holder, const std::string& devKey,
                      const std::string& appId, bool debug) override;
  std::string AppsFlyerId() override;
  void AddFirebaseAdapter(engine::GameObject& sdkObject) override;

 private:
  std::shared_ptr<AppsFlyerNative> appsFlyer_;
  std::shared_ptr<FirebaseNative> firebase_;
};

}  // namespace VOQ
