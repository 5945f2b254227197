#include "sdk/core/startup_parts.h"

#include <utility>

#include "sdk/ads/ad.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

std::shared_ptr<StartupParts>& Installed() {
  static std::shared_ptr<StartupParts> parts = std::make_shared<StartupParts>();
  return parts;
}

}  // namespace

StartupParts& StartupParts::Current() {
  return *Installed();
}

void StartupParts::Set(std::shared_ptr<StartupParts> parts) {
  Installed() = parts ? std::move(parts) : std::make_shared<StartupParts>();
}

std::optional<AFConversionInfo> StartupParts::StoredAttribution() {
  return std::nullopt;
}

void StartupParts::StartAppsFlyer(engine::GameObject&, const std::string&, const std::string&,
                                  bool) {
  VOQLog::LogError("startup: no AppsFlyer adapter is installed; attribution will not arrive");
}

std::string StartupParts::AppsFlyerId() {
  return {};
}

void StartupParts::AddFirebaseAdapter(engine::GameObject&) {
  VOQLog::LogWarning("startup: no Firebase adapter is installed");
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
    if (done) done(false, "no account service", nullptr);
    return;
  }
  service->Login(std::move(done));
}

void StartupParts::UploadAppsflyerID(const std::string& id) {
  if (HttpYnd* service = HttpYnd::Instance()) service->UploadAppsflyerID(id);
}

void StartupParts::FetchStrategy(const std::string& bizCodes, OnStrategyCompleted done) {
  HttpStrategy* service = HttpStrategy::Instance();
  if (!service) {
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
  VOQLog::LogWarning("startup: no web-ad manager is installed");
}

}  // namespace VOQ
