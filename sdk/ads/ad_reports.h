#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VOQ {

// Which impression a lifecycle report is about: the adapter's format label, its show id and the
// placement.
struct AdReportKey {
  std::string_view format;
  std::string_view showId;
  std::string_view scene;
};

// One bidder's offer for a request.
struct AdBid {
  std::string source;
  double cpm = 0;
  std::string type;
};

// Where the ad mediation reports each step of an ad's life, the bidding of a request and its
// attribution events. The platform installs the analytics layer's implementation that turns them
// into events (SdkPlatform::adReports); each report here does nothing. Main thread.
class AdReports {
 public:
  virtual ~AdReports() = default;

  virtual void OnRequest(const AdReportKey&, std::string_view /*source*/) {}
  virtual void OnLoaded(const AdReportKey&, std::string_view /*network*/) {}
  virtual void OnLoadFailure(const AdReportKey&, std::string_view /*error*/,
                             std::string_view /*source*/) {}
  virtual void OnTriggeredSuccess(const AdReportKey&) {}
  virtual void OnTriggeredFail(const AdReportKey&, std::string_view /*error*/) {}
  virtual void OnImpression(const AdReportKey&, std::string_view /*network*/) {}
  virtual void OnShowFailure(const AdReportKey&, std::string_view /*error*/,
                             std::string_view /*network*/) {}
  virtual void OnClicked(const AdReportKey&, std::string_view /*network*/) {}
  virtual void OnRewarded(const AdReportKey&, std::string_view /*network*/) {}

  // The offers of one request (every bidder, whatever its price), under the request id.
  virtual void OnBidding(std::string_view /*placement*/, std::string_view /*label*/,
                         std::string_view /*code*/, const std::vector<AdBid>& /*bids*/) {}
  // An attribution (AppsFlyer) event without values.
  virtual void AFTrack(std::string_view /*name*/) {}
};

}  // namespace VOQ
