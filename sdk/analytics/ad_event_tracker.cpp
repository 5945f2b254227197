/*
 * Builds the analytics events for an ad's lifecycle and for the bidding around it. A call on the
 * reports object unpacks its key into the matching static tracker call, which picks the event
 * name, the status and the one detail that varies, and Report turns these into JSON and hands them
 * to Analytics. Bidding takes its own path: the offers are gathered in a local report object,
 * written as JSON text and tracked as one event with a string map. Nothing is kept between calls,
 * so no order of calls is required here; each event stands alone and is tied to others by its show
 * id.
 */
#include "sdk/analytics/ad_event_tracker.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "sdk/analytics/analytics.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

// AtOnce is a request rather than a guarantee: Analytics::TrackImmediately queues the event as
// Track does while the track-throttle flag is set.
enum class Send { Queued, AtOnce };

// One lifecycle event: info {format, show id, <third>, placement} in that order, id 0 and the
// event's name as its value text.
void Report(std::string_view event, Send send, int status, std::string_view msg,
            std::string_view format, std::string_view showId, std::string_view thirdKey,
            std::string_view thirdValue, std::string_view scene) {
  // An ordered object keeps the entries in the order they are inserted, where the plain json type
  // would sort them by key. A loaded ad with format "banner", show id "7", network "n" and
  // placement "home" gives {"ad_format":"banner","show_id":"7","network":"n","scene":"home"}.
  nlohmann::ordered_json info = nlohmann::ordered_json::object();
  info[ADEventTracker::kFormatKey] = format;
  info[ADEventTracker::kShowIdKey] = showId;
  // The third key must differ from the three fixed ones: assigning to an existing key would
  // overwrite its value and leave only three entries.
  info[thirdKey] = thirdValue;
  info[ADEventTracker::kSceneKey] = scene;
  // The replace handler swaps invalid UTF-8 for the replacement character. With the default
  // handler dump would throw on such bytes, and error texts and names come from callers.
  const std::string infoJson =
      info.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (send == Send::AtOnce) {
    Analytics::TrackImmediately(event, 0, event, status, msg, infoJson);
  } else {
    Analytics::Track(event, 0, event, status, msg, infoJson);
  }
}

}  // namespace

void ADEventTracker::OnRequest(std::string_view format, std::string_view showId,
                               std::string_view scene, std::string_view source) {
  Report(kRequestEvent, Send::Queued, 1, "", format, showId, kSourceKey, source, scene);
}

void ADEventTracker::OnLoaded(std::string_view format, std::string_view showId,
                              std::string_view scene, std::string_view network) {
  Report(kLoadedEvent, Send::Queued, 1, "", format, showId, kNetworkKey, network, scene);
}

void ADEventTracker::OnLoadFailure(std::string_view format, std::string_view showId,
                                   std::string_view scene, std::string_view error,
                                   std::string_view source) {
  // A failure differs from a success in two arguments: status 0 instead of 1, and the error text
  // as the message. The error is not part of the info JSON.
  Report(kLoadFailureEvent, Send::Queued, 0, error, format, showId, kSourceKey, source, scene);
}

void ADEventTracker::OnTriggeredSuccess(std::string_view format, std::string_view showId,
                                        std::string_view scene) {
  // A trigger has neither a source nor a network to report, so a constant marker takes the third
  // place and the info keeps its four entries.
  Report(kTriggeredEvent, Send::Queued, 1, "", format, showId, kTriggerKey, kTriggerValue, scene);
}

void ADEventTracker::OnTriggeredFail(std::string_view format, std::string_view showId,
                                     std::string_view scene, std::string_view error) {
  Report(kTriggeredFailEvent, Send::Queued, 0, error, format, showId, kTriggerKey, kTriggerValue,
         scene);
}

void ADEventTracker::OnImpression(std::string_view format, std::string_view showId,
                                  std::string_view scene, std::string_view network) {
  Report(kImpressionEvent, Send::AtOnce, 1, "", format, showId, kNetworkKey, network, scene);
}

void ADEventTracker::OnShowFailure(std::string_view format, std::string_view showId,
                                   std::string_view scene, std::string_view error,
                                   std::string_view network) {
  Report(kShowFailureEvent, Send::Queued, 0, error, format, showId, kNetworkKey, network, scene);
}

void ADEventTracker::OnClicked(std::string_view format, std::string_view showId,
                               std::string_view scene, std::string_view network) {
  Report(kClickedEvent, Send::AtOnce, 1, "", format, showId, kNetworkKey, network, scene);
}

void ADEventTracker::OnRewarded(std::string_view format, std::string_view showId,
                                std::string_view scene, std::string_view network) {
  Report(kRewardedEvent, Send::Queued, 1, "", format, showId, kNetworkKey, network, scene);
}

// The members are strings of their own, so the views passed in need not outlive the constructor.
AdBiddingEventinfo::AdBiddingEventinfo(std::string_view placement, std::string_view label,
                                       std::string_view requestId)
    : ad_id(placement), ad_type(label), code(requestId) {}

void AdBiddingEventinfo::AddBid(std::string_view source, double price, std::string_view label) {
  // The comparison is also false for NaN, so such a price is logged like 0 or a negative one and
  // never reaches the JSON.
  if (price > 0) {
    bidding.push_back({std::string(source), price, std::string(label)});
    return;
  }
  std::ostringstream text;
  text << "AdBidding: no offer from " << source << " (" << price << ", " << label << ")";
  VOQLog::Log(text.str());
}

std::string AdBiddingEventinfo::ToJson() const {
  // Starting from an explicit array makes a report without kept bids come out as "bidding":[]; a
  // default-constructed value would be written as null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AdBiddingData& bid : bidding)
    list.push_back({{"source", bid.source}, {"cpm", bid.cpm}, {"type", bid.type}});
  // Each inner brace pair begins with a string, which makes nlohmann read the outer braces as an
  // object with these keys rather than as an array of arrays.
  const nlohmann::ordered_json report = {
      {"bidding", list}, {"ad_id", ad_id}, {"ad_type", ad_type}, {"code", code}};
  return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsAdReports::OnRequest(const AdReportKey& key, std::string_view source) {
  ADEventTracker::OnRequest(key.format, key.showId, key.scene, source);
}

void AnalyticsAdReports::OnLoaded(const AdReportKey& key, std::string_view network) {
  ADEventTracker::OnLoaded(key.format, key.showId, key.scene, network);
}

void AnalyticsAdReports::OnLoadFailure(const AdReportKey& key, std::string_view error,
                                       std::string_view source) {
  // The tracker takes the placement before the error and the source. All five arguments are texts,
  // so the compiler would not notice two of them changing places.
  ADEventTracker::OnLoadFailure(key.format, key.showId, key.scene, error, source);
}

void AnalyticsAdReports::OnTriggeredSuccess(const AdReportKey& key) {
  ADEventTracker::OnTriggeredSuccess(key.format, key.showId, key.scene);
}

void AnalyticsAdReports::OnTriggeredFail(const AdReportKey& key, std::string_view error) {
  ADEventTracker::OnTriggeredFail(key.format, key.showId, key.scene, error);
}

void AnalyticsAdReports::OnImpression(const AdReportKey& key, std::string_view network) {
  ADEventTracker::OnImpression(key.format, key.showId, key.scene, network);
}

void AnalyticsAdReports::OnShowFailure(const AdReportKey& key, std::string_view error,
                                       std::string_view network) {
  ADEventTracker::OnShowFailure(key.format, key.showId, key.scene, error, network);
}

void AnalyticsAdReports::OnClicked(const AdReportKey& key, std::string_view network) {
  ADEventTracker::OnClicked(key.format, key.showId, key.scene, network);
}

void AnalyticsAdReports::OnRewarded(const AdReportKey& key, std::string_view network) {
  ADEventTracker::OnRewarded(key.format, key.showId, key.scene, network);
}

// Bids with a price of 0 or less are left out of the report, yet the event is sent even when no
// bid remains. With bids of 2.5 and 0, the list holds one entry and the other bid appears only in
// the log.
void AnalyticsAdReports::OnBidding(std::string_view placement, std::string_view label,
                                   std::string_view code, const std::vector<AdBid>& bids) {
  AdBiddingEventinfo report(placement, label, code);
  for (const AdBid& bid : bids) report.AddBid(bid.source, bid.cpm, bid.type);
  // The report goes in as a text value, so the info holds JSON inside a string and a reader has to
  // parse it a second time. The placement and label appear both beside the report and inside it,
  // the code only inside.
  Analytics::Track(kBiddingEvent, StringMap{{std::string(kPlacementKey), std::string(placement)},
                                            {std::string(kLabelKey), std::string(label)},
                                            {std::string(kReportKey), report.ToJson()}});
}

// Passes no values and goes past the event store, so the name reaches AppsFlyer alone.
void AnalyticsAdReports::AFTrack(std::string_view name) {
  Analytics::AFTrack(name);
}

}  // namespace VOQ
