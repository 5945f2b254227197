#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/analytics/analytics_file_sink.h"
#include "sdk/ads/ad_revenue_plugin.h"

namespace platform {

// Mintegral revenue plug-in stand-in: keeps every report and writes each as a line
// "mintegral revenue <report as JSON>" to the sink when one is given. Any thread.
class MintegralRevenueRecorder final : public VOQ::MintegralRevenueSdk {
 public:
  explicit MintegralRevenueRecorder(std::shared_ptr<AnalyticsFileSink> sink = nullptr)
      : sink_(std::move(sink)) {}

  void ReportAdRevenue(const VOQ::MintegralRevenueParams& params) override;

  std::vector<VOQ::MintegralRevenueParams> reports() const;

 private:
  mutable std::mutex mutex_;
  std::vector<VOQ::MintegralRevenueParams> reports_;
  std::shared_ptr<AnalyticsFileSink> sink_;
};

}  // namespace platform
