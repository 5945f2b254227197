#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_reports.h"

namespace VOQ {

// Turns each step of an ad's life in an adapter into one analytics event. Every operation takes
// the format label, the show id (the adapter's impression id) and the placement first. The
// impression and the click are sent at once; the other steps wait for the next batch.
// Main thread.
class ADEventTracker {
 public:
  static void OnRequest(std::string_view format, std::string_view showId, std::string_view scene,
                        std::string_view source);
  static void OnLoaded(std::string_view format, std::string_view showId, std::string_view scene,
                       std::string_view network);
  static void OnLoadFailure(std::string_view format, std::string_view showId,
                            std::string_view scene, std::string_view error,
                            std::string_view source);
  static void OnTriggeredSuccess(std::string_view format, std::string_view showId,
                                 std::string_view scene);
  static void OnTriggeredFail(std::string_view format, std::string_view showId,
                              std::string_view scene, std::string_view error);
  static void OnImpression(std::string_view format, std::string_view showId, std::string_view scene,
                           std::string_view network);
  static void OnShowFailure(std::string_view format, std::string_view showId,
                            std::string_view scene, std::string_view error,
                            std::string_view network);
  static void OnClicked(std::string_view format, std::string_view showId, std::string_view scene,
                        std::string_view network);
  static void OnRewarded(std::string_view format, std::string_view showId, std::string_view scene,
                         std::string_view network);

  // Event names (each event's value text is its name).
  static constexpr std::string_view kRequestEvent = "ad_request";
  static constexpr std::string_view kLoadedEvent = "ad_loaded";
  static constexpr std::string_view kLoadFailureEvent = "ad_load_fail";
  static constexpr std::string_view kTriggeredEvent = "ad_trigger";
  static constexpr std::string_view kTriggeredFailEvent = "ad_trigger_fail";
  static constexpr std::string_view kImpressionEvent = "ad_impression";
  static constexpr std::string_view kShowFailureEvent = "ad_show_fail";
  static constexpr std::string_view kClickedEvent = "ad_click";
  static constexpr std::string_view kRewardedEvent = "ad_reward";

  // Info keys, and the marker entry of the trigger events.
  static constexpr std::string_view kFormatKey = "ad_format";
  static constexpr std::string_view kShowIdKey = "show_id";
  static constexpr std::string_view kSourceKey = "source";
  static constexpr std::string_view kNetworkKey = "network";
  static constexpr std::string_view kSceneKey = "scene";
  static constexpr std::string_view kTriggerKey = "trigger";
  static constexpr std::string_view kTriggerValue = "show";
};

// One bidder's offer in a bidding report.
struct AdBiddingData {
  std::string source;
  double cpm = 0;
  std::string type;
};

// The prices the bidders offered for one ad request, reported as JSON.
class AdBiddingEventinfo {
 public:
  AdBiddingEventinfo(std::string_view placement, std::string_view label,
                     std::string_view requestId);

  // Keeps the offer when its price is above 0; otherwise only logs it.
  void AddBid(std::string_view source, double price, std::string_view label);
  // {"bidding": [{"source", "cpm", "type"}...], "ad_id", "ad_type", "code"}.
  std::string ToJson() const;

  std::vector<AdBiddingData> bidding;
  std::string ad_id;
  std::string ad_type;
  std::string code;
};

// The ad mediation's reports turned into analytics events: lifecycle steps through
// ADEventTracker, bidding as "ad_bidding" with the placement, the label and the report's JSON,
// attribution events through Analytics::AFTrack. The platform installs it as
// SdkPlatform::adReports.
class AnalyticsAdReports final : public AdReports {
 public:
  static constexpr std::string_view kBiddingEvent = "ad_bidding";
  static constexpr std::string_view kPlacementKey = "ad_id";
  static constexpr std::string_view kLabelKey = "ad_type";
  static constexpr std::string_view kReportKey = "bidding_info";

  void OnRequest(const AdReportKey& key, std::string_view source) override;
  void OnLoaded(const AdReportKey& key, std::string_view network) override;
  void OnLoadFailure(const AdReportKey& key, std::string_view error,
                     std::string_view source) override;
  void OnTriggeredSuccess(const AdReportKey& key) override;
  void OnTriggeredFail(const AdReportKey& key, std::string_view error) override;
  void OnImpression(const AdReportKey& key, std::string_view network) override;
  void OnShowFailure(const AdReportKey& key, std::string_view error,
                     std::string_view network) override;
  void OnClicked(const AdReportKey& key, std::string_view network) override;
  void OnRewarded(const AdReportKey& key, std::string_view network) override;
  void OnBidding(std::string_view placement, std::string_view label, std::string_view code,
                 const std::vector<AdBid>& bids) override;
  void AFTrack(std::string_view name) override;
};

}  // namespace VOQ
