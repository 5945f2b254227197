#pragma once

#include <string>

#include "sdk/core/startup_parts.h"

namespace platform {

// The start-up's parts on this machine, until the AppsFlyer and Firebase adapters exist: AppsFlyer
// is a stand-in that answers the conversion request, on the frame after it starts, with an organic
// install; everything else is the SDK's own.
class StandInStartupParts final : public VOQ::StartupParts {
 public:
  static constexpr std::string_view kOrganicChannel = "Organic";

  // `appsFlyerId`: the id the stand-in reports as AppsFlyer's own.
  explicit StandInStartupParts(std::string appsFlyerId) : appsFlyerId_(std::move(appsFlyerId)) {}

  void StartAppsFlyer(engine::GameObject& holder, const std::string& devKey,
                      const std::string& appId, bool debug) override;
  std::string AppsFlyerId() override { return appsFlyerId_; }

 private:
  std::string appsFlyerId_;
};

}  // namespace platform
