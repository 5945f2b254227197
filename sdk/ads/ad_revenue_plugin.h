#pragma once

#include <memory>
#include <string>

#include "sdk/ads/adapters/max_sdk.h"

namespace VOQ {

// What Mintegral's revenue reporting plug-in is given for one MAX impression.
struct MintegralRevenueParams {
  // The attribution platform's name and this install's id there.
  std::string attributionPlatform;
  std::string attributionUserId;
  MaxAdInfo adInfo;
};

// Mintegral's revenue reporting plug-in as the SDK calls it. The platform layer provides the
// implementation (SdkPlatform::revenue). Main thread.
class MintegralRevenueSdk {
 public:
  virtual ~MintegralRevenueSdk() = default;
  virtual void ReportAdRevenue(const MintegralRevenueParams& params) = 0;
};

}  // namespace VOQ
