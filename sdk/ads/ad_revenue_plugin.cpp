/*
 * Holds the one Mintegral reporter in use, which starts as a silent one that ignores its reports.
 */
#include "sdk/ads/ad_revenue_plugin.h"

#include <utility>

namespace VOQ {
namespace {

class SilentMintegral final : public MintegralRevenueSdk {
 public:
  void ReportAdRevenue(const MintegralRevenueParams&) override {}
};

std::shared_ptr<MintegralRevenueSdk>& Installed() {
  static std::shared_ptr<MintegralRevenueSdk> sdk = std::make_shared<SilentMintegral>();
  return sdk;
}

}  // namespace

MintegralRevenueSdk& MintegralRevenueSdk::Current() {
  return *Installed();
}

void MintegralRevenueSdk::SetCurrent(std::shared_ptr<MintegralRevenueSdk> sdk) {
  // Null brings back the silent reporter, so Current has an object to return in either case.
  Installed() = sdk ? std::move(sdk) : std::make_shared<SilentMintegral>();
}

}  // namespace VOQ
