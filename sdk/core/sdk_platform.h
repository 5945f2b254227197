#pragma once

#include <memory>

namespace Zw {
class ZwWebSdk;
}

namespace VOQ {

class DeviceBridge;
class StartupParts;
class MaxSdk;
class FirebaseSdk;
class AppsFlyerSdk;
class MintegralRevenueSdk;
class AdReports;
class BigoAdsSdk;
class NetMarvelJava;

// Everything the SDK takes from the platform below it, installed in one call before the SDK
// starts. A member left empty gets a null object that logs once per installation, on first use,
// what is missing and then does nothing (a MAX SDK that never starts and has no ad ready, vendors
// that drop what they are given and never answer, a web-ad SDK that ends each page at once
// unpaid); an empty device bridge chooses the editor path, the SDK's test mode, and empty
// start-up steps are the SDK's own. Main thread.
struct SdkPlatform {
  // The Java device helper and the engine's device facts.
  std::shared_ptr<DeviceBridge> device;
  // The start-up chain's steps outside the SDK core; a test replaces them to watch the chain.
  std::shared_ptr<StartupParts> startup;
  // AppLovin MAX, whose callbacks arrive on its own threads.
  std::shared_ptr<MaxSdk> max;
  std::shared_ptr<FirebaseSdk> firebase;
  std::shared_ptr<AppsFlyerSdk> appsFlyer;
  // Mintegral's revenue reporting plug-in.
  std::shared_ptr<MintegralRevenueSdk> revenue;
  // Where the ad mediation reports each step of an ad's life.
  std::shared_ptr<AdReports> adReports;
  // Bigo Ads, whose callbacks arrive on its own thread.
  std::shared_ptr<BigoAdsSdk> bigoAds;
  // NetMarvel's Java adapter library, reached by class and method names; it calls back on a Java
  // thread.
  std::shared_ptr<NetMarvelJava> netMarvel;
  // The web-ad SDK that shows the web-ad pages, calling back from its own thread.
  std::shared_ptr<Zw::ZwWebSdk> webView;

  // Replaces the installed platform as a whole; Install({}) goes back to nothing installed.
  static void Install(SdkPlatform platform);
  // The installed platform with every empty member but the device bridge filled: the start-up
  // steps by the SDK's own, every other member by its null object.
  static const SdkPlatform& Current();
};

}  // namespace VOQ
