/*
 * Keeps a copy of each ad revenue report in memory and, when a sink was given, also writes it out
 * as one line of JSON.
 */
#include "platform/revenue/mintegral_revenue_recorder.h"

#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

std::string ReportJson(const VOQ::MintegralRevenueParams& params) {
  const VOQ::MaxAdInfo& ad = params.adInfo;
  nlohmann::ordered_json json = {{"attributionPlatform", params.attributionPlatform},
                                 {"attributionUserId", params.attributionUserId},
                                 {"adUnitIdentifier", ad.adUnitIdentifier},
                                 {"adFormat", ad.adFormat},
                                 {"networkName", ad.networkName},
                                 {"revenue", ad.revenue},
                                 {"revenuePrecision", ad.revenuePrecision}};
  // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw on them; an
  // indent of -1 keeps the report on one line.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void MintegralRevenueRecorder::ReportAdRevenue(const VOQ::MintegralRevenueParams& params) {
  {
    std::lock_guard lock(mutex_);
    reports_.push_back(params);
  }
  // Written after the lock is released, so a slow sink does not hold up readers of the list.
  if (sink_) sink_->WriteLine("mintegral revenue " + ReportJson(params));
}

std::vector<VOQ::MintegralRevenueParams> MintegralRevenueRecorder::reports() const {
  // The copy is made under the lock, so the caller can walk it while new reports arrive.
  std::lock_guard lock(mutex_);
  return reports_;
}

}  // namespace platform
