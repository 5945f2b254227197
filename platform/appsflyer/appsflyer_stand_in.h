#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics_file_sink.h"
#include "platform/vendors/callback_thread.h"
#include "sdk/analytics/appsflyer_sdk.h"

namespace platform {

// How the AppsFlyer stand-in answers. FromEnvironment reads:
//   $MATCHVAULT_AF_CONVERSION_DATA   the conversion data text to deliver
//   $MATCHVAULT_AF_CONVERSION_ERROR  deliver this conversion failure instead
struct AppsFlyerStandInSettings {
  static constexpr std::string_view kConversionDataVariable = "MATCHVAULT_AF_CONVERSION_DATA";
  static constexpr std::string_view kConversionErrorVariable = "MATCHVAULT_AF_CONVERSION_ERROR";
  static constexpr std::string_view kOrganicData =
      R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})";

  std::string appsFlyerId = "1700000000000-0000000000000000001";
  // Answered to the conversion request once AppsFlyer was started.
  std::string conversionData = std::string(kOrganicData);
  // Not empty: the conversion request fails with this text instead.
  std::string conversionError;
  // Off: the conversion request waits for DeliverConversionData / DeliverConversionFailure.
  bool answerConversionRequest = true;
  std::string inviteLinkBase = "https://matchvault.onelink.me/";
  bool inviteFails = false;

  // The defaults, with the environment's conversion answer.
  static AppsFlyerStandInSettings FromEnvironment();
};

// AppsFlyer on this machine. In-app events and ad revenue are kept and written to the sink as
// "appsflyer event <name> <values as JSON>" and "appsflyer revenue <record as JSON>". Start, id,
// conversion data and invite links: every answer comes on its own callback thread, as the real
// SDK's do. Tests drive further conversion callbacks with DeliverConversionData and
// DeliverConversionFailure, then Flush. Any thread.
class AppsFlyerStandIn final : public VOQ::AppsFlyerSdk {
 public:
  struct Event {
    std::string name;
    std::map<std::string, std::string> values;
  };
  struct Revenue {
    std::string mediationNetwork;
    std::string monetizationNetwork;
    std::string currency;
    double revenue = 0;
    std::map<std::string, std::string> details;
  };

  explicit AppsFlyerStandIn(AppsFlyerStandInSettings settings = {},
                            std::shared_ptr<AnalyticsFileSink> sink = nullptr)
      : settings_(std::move(settings)), sink_(std::move(sink)) {}

  void LogEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  void LogAdRevenue(std::string_view mediationNetwork, std::string_view monetizationNetwork,
                    std::string_view currency, double revenue,
                    const std::map<std::string, std::string>& details) override;
  void SetIsDebug(bool debug) override;
  void InitSdk(const std::string& devKey, const std::string& appId) override;
  void StartSdk() override;
  void GetConversionData(std::shared_ptr<VOQ::AppsFlyerReceiver> receiver) override;
  std::string GetAppsFlyerId() const override { return settings_.appsFlyerId; }
  void SetAppInviteOneLinkId(const std::string& oneLinkId) override;
  void GenerateUserInviteLink(const std::map<std::string, std::string>& parameters,
                              std::shared_ptr<VOQ::AppsFlyerReceiver> receiver) override;

  // A conversion callback for the receiver of the conversion request (dropped before one).
  void DeliverConversionData(const std::string& data);
  void DeliverConversionFailure(const std::string& error);
  void Flush() { thread_.Flush(); }

  std::vector<Event> events() const;
  std::vector<Revenue> revenues() const;
  bool started() const;
  bool debug() const;
  std::string devKey() const;
  std::string appId() const;
  int inviteRequests() const;

 private:
  void Answer(std::function<void(VOQ::AppsFlyerReceiver&)> call);

  const AppsFlyerStandInSettings settings_;
  const std::shared_ptr<AnalyticsFileSink> sink_;
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::vector<Revenue> revenues_;
  bool debug_ = false;
  bool started_ = false;
  std::string devKey_;
  std::string appId_;
  std::string oneLinkId_;
  int inviteRequests_ = 0;
  std::shared_ptr<VOQ::AppsFlyerReceiver> conversionReceiver_;
  // Last member: ends (running what is queued) before the state the jobs use.
  CallbackThread thread_;
};

}  // namespace platform
