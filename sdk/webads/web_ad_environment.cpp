#include "sdk/webads/web_ad_environment.h"

#include <utility>

#include "engine/scene/world.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/core/voq_sdk.h"
#include "sdk/core/voq_sdk_mgr.h"

namespace VOQ {
namespace {

WebAdEnvironment& Storage() {
  static WebAdEnvironment environment;
  return environment;
}

}  // namespace

const WebAdEnvironment& WebAdEnvironment::Current() {
  return Storage();
}

void WebAdEnvironment::Set(WebAdEnvironment environment) {
  Storage() = std::move(environment);
}

std::string WebAdEnvironment::Country() const {
  if (country) return country();
  const VOQUserInfo* user = VOQSDKMgr::UserInfo();
  return user ? user->Country : std::string();
}

std::string WebAdEnvironment::AdvertisingId() const {
  if (advertisingId) return advertisingId();
  return engine::World::Current() ? VOQDeviceMgr::Instance().gaid() : std::string();
}

std::string WebAdEnvironment::Language() const {
  return language ? language() : VOQSDK::GetLanguage();
}

int WebAdEnvironment::ActiveDays() const {
  if (activeDays) return activeDays();
  const VOQUserInfo* user = VOQSDKMgr::UserInfo();
  return user ? user->ActiveDays : 0;
}

}  // namespace VOQ
