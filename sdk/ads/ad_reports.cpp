/*
 * Holds the one shared report receiver, at first a do-nothing base object; installing null
 * restores that default, so Current can always dereference it.
 */
#include "sdk/ads/ad_reports.h"

#include <utility>

namespace VOQ {
namespace {

std::shared_ptr<AdReports>& Installed() {
  static std::shared_ptr<AdReports> reports = std::make_shared<AdReports>();
  return reports;
}

}  // namespace

AdReports& AdReports::Current() {
  return *Installed();
}

void AdReports::SetCurrent(std::shared_ptr<AdReports> reports) {
  Installed() = reports ? std::move(reports) : std::make_shared<AdReports>();
}

}  // namespace VOQ
