#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace VOQ {

// AppsFlyer's callbacks: conversion data, app-open attribution and invite links. They may arrive
// on any thread.
class AppsFlyerReceiver {
 public:
  virtual ~AppsFlyerReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& data) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& data) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
  virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

// AppsFlyer as the SDK calls it (SdkPlatform::appsFlyer): in-app events and ad revenue, and the
// start-up, id and invite-link calls of the AppsFlyer adapter. The SDK keeps the receivers it is
// given for as long as it may call them. Calls are made on the main thread.
class AppsFlyerSdk {
 public:
  virtual ~AppsFlyerSdk() = default;

  virtual void LogEvent(std::string_view name,
                        const std::map<std::string, std::string>& values) = 0;
  // One paid impression: the mediation network, the ad's own network, the currency and the
  // revenue, with further details.
  virtual void LogAdRevenue(std::string_view mediationNetwork, std::string_view monetizationNetwork,
                            std::string_view currency, double revenue,
                            const std::map<std::string, std::string>& details) = 0;

  virtual void SetIsDebug(bool debug) = 0;
  virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
  virtual void StartSdk() = 0;
  // Conversion data (or its failure) goes to `receiver` once AppsFlyer has it.
  virtual void GetConversionData(std::shared_ptr<AppsFlyerReceiver> receiver) = 0;
  // AppsFlyer's own id of this device.
  virtual std::string GetAppsFlyerId() const = 0;

  virtual void SetAppInviteOneLinkId(const std::string& oneLinkId) = 0;
  virtual void GenerateUserInviteLink(const std::map<std::string, std::string>& parameters,
                                      std::shared_ptr<AppsFlyerReceiver> receiver) = 0;
};

}  // namespace VOQ
