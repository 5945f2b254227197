#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/scene/world.h"
#include "platform/ads/simulated_ad_network.h"
#include "sdk/ads/netmarvel/net_marvel_java.h"

namespace platform {

class SimulatedNetMarvelAd;

// NetMarvel's Java adapter library on a simulated ad network of its own. It registers the classes
// the bridge names: the static helper "o.s.max.adapter.VOQHolo" ("init", "setAdDebug",
// "setLogDebug") and the ad adapters "com.VOQ.wob.VOQ.VOQVideoAdapter" and
// "com.VOQ.wob.VOQ.VOQInterstitiaAdapter" ("setListener", "load", "show", "isReady"), whose
// listener proxy ("com.VOQ.wob.VOQ.VOQAdListener") it calls on the network's worker thread, its
// Java thread. Ads load only once "init" was called; the price reported with a load is in
// thousandths of the revenue.
class SimulatedNetMarvelJava final : public VOQ::NetMarvelJava {
 public:
  // The error of a load before "init".
  static constexpr int kNotInitializedCode = -1;

  explicit SimulatedNetMarvelJava(uint64_t seed);
  ~SimulatedNetMarvelJava() override;

  void CallStatic(std::string_view className, std::string_view method,
                  const Argument& argument) override;
  std::shared_ptr<VOQ::NetMarvelJavaObject> NewObject(std::string_view className,
                                                      const std::string& placementId) override;

  SimulatedAdNetwork& network() { return network_; }
  const SimulatedAdNetwork& network() const { return network_; }
  // The application id "init" was called with; empty before.
  std::string appId() const;
  bool adDebug() const;
  bool logDebug() const;
  // Ad objects made since construction.
  int objectsMade() const;
  void FollowWorld(engine::World& world);

 private:
  friend class SimulatedNetMarvelAd;
  using Factory = std::function<std::shared_ptr<SimulatedNetMarvelAd>(const std::string&)>;

  void Dispatch(const SimulatedAdEvent& event);
  bool initialized() const;

  mutable std::mutex mutex_;
  std::map<std::string, Factory, std::less<>> classes_;
  std::string appId_;
  bool adDebug_ = false;
  bool logDebug_ = false;
  int objectsMade_ = 0;
  // The newest ad object of each format and placement: the network's events go to it.
  std::map<std::string, std::weak_ptr<SimulatedNetMarvelAd>> current_;
  engine::World* followed_ = nullptr;
  engine::World::HookId hook_ = 0;
  // Last: its worker stops before the objects above are forgotten.
  SimulatedAdNetwork network_;
};

}  // namespace platform
