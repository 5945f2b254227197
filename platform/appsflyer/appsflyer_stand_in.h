#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/vendors/callback_thread.h"
#include "sdk/analytics/appsflyer_native.h"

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

// AppsFlyer's start, id, conversion data and invite links on this machine. Every answer comes on
// its own callback thread, as the real SDK's do. Tests drive further conversion callbacks with
// DeliverConversionData and DeliverConversionFailure, then Flush. Any thread.
class AppsFlyerStandIn final : public VOQ::AppsFlyerNative {
 public:
  explicit AppsFlyerStandIn(AppsFlyerStandInSettings settings = {})
      : settings_(std::move(settings)) {}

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

  bool started() const;
  bool debug() const;
  std::string devKey() const;
  std::string appId() const;
  int inviteRequests() const;

 private:
  void Answer(std::function<void(VOQ::AppsFlyerReceiver&)> call);

  const AppsFlyerStandInSettings settings_;
  mutable std::mutex mutex_;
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
