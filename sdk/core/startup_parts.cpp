/*
 * Carries out the start-up chain's steps by passing each one to the adapter, manager or service
 * that owns it. The AppsFlyer and Firebase SDKs are read from SdkPlatform::Current() at the moment
 * of the call, so the platform has to be installed before the chain runs. Where the account or
 * strategy service does not exist, the callback still runs with a failure, so its caller is not
 * left waiting.
 */
#include "sdk/core/startup_parts.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "sdk/ads/ad.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/appsflyer_adapter.h"
#include "sdk/analytics/appsflyer_conversion.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/analytics/firebase_adapter.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_log.h"
#include "sdk/webads/waterfall_h5_manager.h"

namespace VOQ {

std::optional<AFConversionInfo> StartupParts::StoredAttribution() {
  AFConversionInfo stored = VOQAppsflyerAdapter::conversionInfo();
  if (IsInitial(stored)) return std::nullopt;
  return stored;
}

void StartupParts::StartAppsFlyer(engine::GameObject& holder, const std::string& devKey,
                                  const std::string& appId, bool debug) {
  holder.AddComponent<VOQAppsflyerAdapter>(SdkPlatform::Current().appsFlyer)
      .StartSdk(devKey, appId, debug);
}

std::string StartupParts::AppsFlyerId() {
  if (VOQAppsflyerAdapter* adapter = VOQAppsflyerAdapter::Instance()) return adapter->AppsFlyerId();
  // Without an adapter the vendor is asked directly; Current() fills an empty appsFlyer, so the
  // pointer is not null.
  return SdkPlatform::Current().appsFlyer->GetAppsFlyerId();
}

void StartupParts::AddFirebaseAdapter(engine::GameObject& sdkObject) {
  if (sdkObject.GetComponent<VOQFirebaseAdapter>()) return;
  sdkObject.AddComponent<VOQFirebaseAdapter>(SdkPlatform::Current().firebase);
}

void StartupParts::TrackAppStart() {
  Analytics::TrackAppStart();
}

void StartupParts::TrackSessionStart() {
  Analytics::TrackSessionStart();
}

void StartupParts::TrackSessionEnd(const std::string& sessionStartMillis) {
  Analytics::TrackSessionEnd(sessionStartMillis);
}

void StartupParts::AFTrack(const std::string& eventName) {
  Analytics::AFTrack(eventName);
}

void StartupParts::SendUserInfo(const std::string& userId) {
  BigDataManager::getInstance()->SendUserInfo(userId);
}

void StartupParts::Login(HttpYnd::OnLoginComplete done) {
  HttpYnd* service = HttpYnd::Instance();
  if (!service) {
    // `done` may be empty. Here it runs on the caller's thread before Login returns.
    if (done) done(false, "no account service", nullptr);
    return;
  }
  service->Login(std::move(done));
}

void StartupParts::UploadAppsflyerID(const std::string& id) {
  // There is no callback to answer, so without a service the id is simply dropped.
  if (HttpYnd* service = HttpYnd::Instance()) service->UploadAppsflyerID(id);
}

void StartupParts::FetchStrategy(const std::string& bizCodes, OnStrategyCompleted done) {
  HttpStrategy* service = HttpStrategy::Instance();
  if (!service) {
    // Fails with an empty result, as Login does: at once and inside this call.
    if (done) done(false, {});
    return;
  }
  service->Fetch(bizCodes, std::move(done));
}

void StartupParts::StartAds() {
  Ad::Init();
}

void StartupParts::StartThrottle() {
  Ad::StartThrottle();
}

void StartupParts::LoadNetConfig(NetConfigMgr::Done done) {
  NetConfigMgr::LoadNetConfig(std::move(done));
}

void StartupParts::StartWebAds() {
  WaterfallH5Manager::Instance();
}

}  // namespace VOQ
