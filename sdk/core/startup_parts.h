#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "sdk/core/af_conversion_info.h"
#include "sdk/net/config_services.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/net_config_mgr.h"

namespace VOQ {

// Everything the start-up chain drives outside the SDK core: the AppsFlyer and Firebase adapters,
// the analytics session and event store, the backend services, the ad facade, the network
// configuration and the web-ad manager. The chain reaches them only through the parts installed
// as SdkPlatform::startup, so a test can watch the order of the steps. Each operation here does
// the SDK's own step; the adapters drive the installed platform's AppsFlyer and Firebase
// (SdkPlatform::appsFlyer, SdkPlatform::firebase). Main thread.
class StartupParts {
 public:
  virtual ~StartupParts() = default;

  // The attribution record an earlier run stored; nullopt while it is initial (attribution is
  // still awaited).
  virtual std::optional<AFConversionInfo> StoredAttribution();
  // Adds the AppsFlyer adapter to `holder`, sets AppsFlyer's debug mode, initialises it with the
  // developer key and app id, starts it and asks for the conversion data, whose arrival (or
  // failure) the adapter raises as Events::OnConversionDataFinish.
  virtual void StartAppsFlyer(engine::GameObject& holder, const std::string& devKey,
                              const std::string& appId, bool debug);
  // AppsFlyer's own id of this device.
  virtual std::string AppsFlyerId();
  // Adds the Firebase adapter to the SDK's object, once.
  virtual void AddFirebaseAdapter(engine::GameObject& sdkObject);

  virtual void TrackAppStart();
  virtual void TrackSessionStart();
  virtual void TrackSessionEnd(const std::string& sessionStartMillis);
  virtual void AFTrack(const std::string& eventName);
  // The event store's user-information row.
  virtual void SendUserInfo(const std::string& userId);

  virtual void Login(HttpYnd::OnLoginComplete done);
  virtual void UploadAppsflyerID(const std::string& id);
  virtual void FetchStrategy(const std::string& bizCodes, OnStrategyCompleted done);

  // The ad facade's set-up and its throttle start.
  virtual void StartAds();
  virtual void StartThrottle();

  virtual void LoadNetConfig(NetConfigMgr::Done done);
  // Creates the web-ad manager, which starts it.
  virtual void StartWebAds();
};

}  // namespace VOQ
