/*
 * Brings up the NetMarvel library once and passes debug switches to its static helper class. Init
 * creates the scene objects, binds the helper name in the controller, then calls the library.
 * Calls to the helper look the name up through HelperClass and are skipped while none is bound, as
 * in the editor.
 */
#include "sdk/ads/netmarvel/sdk_mgr.h"

#include "engine/log/log.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/netmarvel/net_marvel_java.h"
#include "sdk/core/sdk_platform.h"

namespace VOQ {
namespace {

// The editor has no Java side.
bool OnDevice() {
  return !AdEnvironment::Current().inEditor;
}

const std::string* HelperClass() {
  const ImpController* controller = ImpController::Instance();
  if (!controller || controller->AndroidAdUtils().empty()) return nullptr;
  return &controller->AndroidAdUtils();
}

}  // namespace

void ImpController::StartInit() {
  if (OnDevice()) androidAdUtils_ = std::string(kNetMarvelUtilsClass);
}

void SdkMgr::Init(const std::string& appId) {
  if (isInitialized_) return;
  engine::World* world = engine::World::Current();
  // Returning before the flag is set lets a later Init try again once a world exists.
  if (!world) {
    engine::LogError("NetMarvel: no world to hold the SdkMgr object");
    return;
  }
  if (!world->FindObjectOfType<SdkMgr>(true)) {
    engine::GameObject& object = world->CreateObject(std::string(kObjectName));
    object.AddComponent<SdkMgr>();
    // StartInit must come before InitSDK below, which reads the helper name it binds; in the other
    // order "init" would be skipped.
    ImpController::StartUnder(object).StartInit();
    world->DontDestroyOnLoad(object);
  }
  InitSDK(appId);
  isInitialized_ = true;
}

void SdkMgr::InitSDK(const std::string& appId) {
  engine::LogInfo("InitSDK:" + appId);
  if (const std::string* helper = HelperClass())
    SdkPlatform::Current().netMarvel->CallStatic(*helper, "init", appId);
}

void SdkMgr::CallHelper(std::string_view method, bool flag) {
  if (const std::string* helper = HelperClass())
    SdkPlatform::Current().netMarvel->CallStatic(*helper, method, flag);
}

void SdkMgr::SetAdDebug(bool debug) {
  engine::LogInfo(std::string("SetAdDebug:") + (debug ? "True" : "False"));
  CallHelper("setAdDebug", debug);
}

void SdkMgr::SetLogDebug(bool debug) {
  engine::LogInfo(std::string("SetLogDebug:") + (debug ? "True" : "False"));
  CallHelper("setLogDebug", debug);
}

void SdkMgr::Start() {
  engine::LogInfo("SDK begin init");
}

}  // namespace VOQ
