/*
 * Supplies hand-driven doubles for the ad SDKs and the report sink, and a fixture that installs
 * them around the Ad facade. Calls from the code under test are recorded in public members, and
 * the test plays the vendor's part by running a stored callback or emitting an event. Those run at
 * once on the calling thread; whatever the code then posts to the main-thread queue waits for
 * AdFixture::Frame. The fixture resets the static facade and environment when it is built and
 * again when it is destroyed, so tests do not inherit adapters from each other.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/adapters/bigo_ads_sdk.h"
#include "sdk/ads/adapters/max_sdk.h"
#include "sdk/ads/netmarvel/net_marvel_java.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/sdk/scoped_sdk_platform.h"

namespace VOQ::testing {

// A MAX SDK the test drives by hand: it records loads and shows, answers readiness from a map,
// and emits events to the subscribed listeners as the vendor SDK would from its thread.
class FakeMaxSdk final : public MaxSdk {
 public:
  void Initialize(const std::string&, std::function<void()> onInitialized) override {
    // Nothing starts by itself: the test calls this when MAX should be ready. A second Initialize
    // overwrites it, and calling it before the first throws std::bad_function_call.
    initialized = std::move(onInitialized);
  }
  void SetVerboseLogging(bool) override {}
  void Subscribe(MaxAdFormat format, std::weak_ptr<MaxFullScreenListener> listener) override {
    // Held weakly, so the fake does not keep an adapter alive and Emit passes over one that is
    // gone.
    listeners.emplace_back(format, std::move(listener));
  }
  void LoadAd(MaxAdFormat, const std::string& unitId) override { loads.push_back(unitId); }
  bool IsAdReady(MaxAdFormat, const std::string& unitId) const override {
    // A unit that was never loaded counts as not ready. The lookup uses find because operator[]
    // would insert an entry, which a const method cannot do.
    const auto it = ready.find(unitId);
    return it != ready.end() && it->second;
  }
  void ShowAd(MaxAdFormat, const std::string& unitId) override {
    shows.push_back(unitId);
    // A show uses the ad up, so the unit needs another Loaded before it is ready again. No event
    // is sent; the test emits shown, hidden or failed itself.
    ready[unitId] = false;
  }
  void ShowMediationDebugger() override { debuggerShown = true; }
  void SubscribeBanner(std::weak_ptr<MaxBannerListener> listener) override {
    bannerListeners.push_back(std::move(listener));
  }
  void CreateBanner(const std::string& unitId, MaxBannerPosition) override {
    banner.push_back("create " + unitId);
  }
  void ShowBanner(const std::string& unitId) override { banner.push_back("show " + unitId); }
  void HideBanner(const std::string& unitId) override { banner.push_back("hide " + unitId); }
  void DestroyBanner(const std::string& unitId) override { banner.push_back("destroy " + unitId); }
  template <class Fn>
  void EmitBanner(Fn&& fn) {
    for (auto& weak : bannerListeners)
      if (auto listener = weak.lock()) fn(*listener);
  }

  template <class Fn>
  void Emit(MaxAdFormat format, Fn&& fn) {
    // Reaches each live listener of the format, whatever its unit. The handler must not subscribe
    // another listener, since growing the vector would break this loop.
    for (auto& [f, weak] : listeners)
      if (f == format)
        if (auto listener = weak.lock()) fn(*listener);
  }
  static MaxAdInfo Info(const std::string& unit, double revenue, const std::string& network) {
    MaxAdInfo info;
    info.adUnitIdentifier = unit;
    info.revenue = revenue;
    info.networkName = network;
    return info;
  }
  void Loaded(MaxAdFormat format, const std::string& unit, double revenue,
              const std::string& network = "AppLovin") {
    // Set before the event, so a listener that asks for readiness from inside OnAdLoaded already
    // gets true.
    ready[unit] = true;
    Emit(format,
         [&](MaxFullScreenListener& l) { l.OnAdLoaded(unit, Info(unit, revenue, network)); });
  }
  void LoadFailed(MaxAdFormat format, const std::string& unit) {
    // Readiness is left as it was, so a unit loaded earlier stays ready after a failed load.
    Emit(format, [&](MaxFullScreenListener& l) {
      l.OnAdLoadFailed(unit, {204, "NO_FILL", "none"});
    });
  }

  std::function<void()> initialized;
  std::vector<std::pair<MaxAdFormat, std::weak_ptr<MaxFullScreenListener>>> listeners;
  std::vector<std::string> loads;
  std::vector<std::string> shows;
  std::map<std::string, bool> ready;
  bool debuggerShown = false;
  std::vector<std::weak_ptr<MaxBannerListener>> bannerListeners;
  // What was asked of the banner, in order ("create unit", "show unit", ...).
  std::vector<std::string> banner;
};

// One Bigo ad object the test drives: it records what the adapter asks and emits callbacks as
// Bigo would from its thread.
class FakeBigoAd final : public BigoAd {
 public:
  void SetListener(std::weak_ptr<BigoAdListener> l) override { listener = std::move(l); }
  void Load() override { ++loads; }
  void Show() override {
    ++shows;
    // Showing or destroying expires the ad until the next Loaded.
    expired = true;
  }
  void DestroyAd() override {
    ++destroys;
    expired = true;
  }
  bool IsExpired() const override { return expired; }
  std::optional<double> BidPrice() const override { return bid; }

  // The load's answer: a bid in thousandths (none: no bid).
  void Loaded(std::optional<double> price) {
    // The bid and the expiry are set before the callback, so the adapter reads the new price from
    // inside OnAdLoaded. An empty price also clears the bid of an earlier load.
    bid = price;
    expired = false;
    if (auto l = listener.lock()) l->OnAdLoaded();
  }
  template <class Fn>
  void Emit(Fn&& fn) {
    if (auto l = listener.lock()) fn(*l);
  }

  std::weak_ptr<BigoAdListener> listener;
  int loads = 0;
  int shows = 0;
  int destroys = 0;
  // A new ad starts out expired, as nothing has been loaded into it.
  bool expired = true;
  std::optional<double> bid;
};

class FakeBigoAds final : public BigoAdsSdk {
 public:
  void Initialize(const BigoAdConfig& c, std::function<void()> onFinished) override {
    // One entry per call, so the size tells how often the SDK was started.
    configs.push_back(c);
    finished = std::move(onFinished);
  }
  std::shared_ptr<BigoAd> CreateAd(BigoAdKind kind, const std::string& unitId) override {
    auto ad = std::make_shared<FakeBigoAd>();
    // The test reaches the ad by kind and unit id. Creating the same pair again replaces the
    // entry, and the earlier ad lives on only while someone else holds it.
    ads[{kind, unitId}] = ad;
    return ad;
  }

  std::vector<BigoAdConfig> configs;
  std::function<void()> finished;
  std::map<std::pair<BigoAdKind, std::string>, std::shared_ptr<FakeBigoAd>> ads;
};

// NetMarvel's Java library as the test drives it: every object made, with the calls it was given
// by name, and the static calls.
class FakeNetMarvelJava final : public NetMarvelJava {
 public:
  struct Object final : NetMarvelJavaObject {
    void Call(std::string_view method) override { calls.emplace_back(method); }
    bool CallBool(std::string_view method) override {
      calls.emplace_back(method);
      // The same flag answers whichever boolean method is called; the name is just recorded.
      return ready;
    }
    void CallSetListener(std::shared_ptr<JavaAdListenerProxy> l) override {
      calls.emplace_back("setListener");
      listener = std::move(l);
    }
    std::string javaClass;
    std::string placementId;
    std::vector<std::string> calls;
    std::shared_ptr<JavaAdListenerProxy> listener;
    bool ready = false;
  };

  void CallStatic(std::string_view className, std::string_view method,
                  const Argument& argument) override {
    // The argument is a string or a bool and becomes text either way, so init with "nm-app" is
    // recorded as the class name followed by ".init(nm-app)".
    const std::string value = std::holds_alternative<std::string>(argument)
                                  ? std::get<std::string>(argument)
                                  : (std::get<bool>(argument) ? "true" : "false");
    statics.push_back(std::string(className) + "." + std::string(method) + "(" + value + ")");
  }
  std::shared_ptr<NetMarvelJavaObject> NewObject(std::string_view className,
                                                 const std::string& placementId) override {
    auto object = std::make_shared<Object>();
    object->javaClass = std::string(className);
    object->placementId = placementId;
    // Shared with the caller, so an object and its calls can still be read after the adapter has
    // dropped it.
    objects.push_back(object);
    return object;
  }
  // The newest object made for the placement; null when none was.
  Object* Last(const std::string& placementId) const {
    // Searched from the back, because several objects may be made for one placement. The pointer
    // stays good while the fake lives, since objects are never removed from the list.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
      if ((*it)->placementId == placementId) return it->get();
    return nullptr;
  }

  std::vector<std::string> statics;
  std::vector<std::shared_ptr<Object>> objects;
};

// Every report, as one line of text each.
class RecordingReports final : public AdReports {
 public:
  // The step's name and the scene make up the line, for example "request pass_video"; networks,
  // errors and other details are dropped. Biddings are kept apart, with their offers.
  void OnRequest(const AdReportKey& k, std::string_view) override { Add("request", k); }
  void OnLoaded(const AdReportKey& k, std::string_view) override { Add("loaded", k); }
  void OnLoadFailure(const AdReportKey& k, std::string_view, std::string_view) override {
    Add("load_failure", k);
  }
  void OnTriggeredSuccess(const AdReportKey& k) override { Add("triggered", k); }
  void OnTriggeredFail(const AdReportKey& k, std::string_view) override {
    Add("trigger_failed", k);
  }
  void OnImpression(const AdReportKey& k, std::string_view) override { Add("impression", k); }
  void OnShowFailure(const AdReportKey& k, std::string_view, std::string_view) override {
    Add("show_failure", k);
  }
  void OnClicked(const AdReportKey& k, std::string_view) override { Add("clicked", k); }
  void OnRewarded(const AdReportKey& k, std::string_view) override { Add("rewarded", k); }
  void OnBidding(std::string_view placement, std::string_view label, std::string_view,
                 const std::vector<AdBid>& offered) override {
    // Copied, because the views and the offers are promised just for the length of the call.
    biddings.push_back({std::string(placement), std::string(label), offered});
  }

  struct Bidding {
    std::string placement;
    std::string label;
    std::vector<AdBid> bids;
  };
  std::vector<std::string> steps;
  std::vector<std::string> showIds;  // the show id of each step
  std::vector<Bidding> biddings;

 private:
  // Both lists grow together, so the same index in steps and showIds means the same report.
  void Add(const char* step, const AdReportKey& key) {
    steps.push_back(std::string(step) + " " + std::string(key.scene));
    showIds.emplace_back(key.showId);
  }
};

// A world with the main-thread queue, fresh preferences, a fake MAX SDK and recorded reports.
class AdFixture {
 public:
  // The members are built by now, so the fakes are installed before the facade is reset. The
  // dispatcher is a component in the world, which is why queued work needs a frame to run.
  AdFixture() {
    world.CreateObject("dispatcher").AddComponent<MainThreadDispatcher>();
    AdEnvironment::Set({});
    Ad::Reset();
  }
  // Runs before any member is destroyed, so the facade lets go of its adapters while the world,
  // the fakes and the platform still exist.
  ~AdFixture() {
    Ad::Reset();
    AdEnvironment::Set({});
  }
  void Frame() { frames.Step(1.0 / 60.0); }

  TempPlayerPrefs prefs;
  engine::World world;
  engine::SteppedFrames frames{world};
  std::shared_ptr<FakeMaxSdk> max = std::make_shared<FakeMaxSdk>();
  std::shared_ptr<FakeBigoAds> bigo = std::make_shared<FakeBigoAds>();
  std::shared_ptr<FakeNetMarvelJava> netMarvel = std::make_shared<FakeNetMarvelJava>();
  std::shared_ptr<RecordingReports> reports = std::make_shared<RecordingReports>();
  // Declared last because it hands out the fakes above, which must exist first. It is also
  // destroyed first, so the platform is put back before the fixture releases them.
  ScopedSdkPlatform platform{[this](SdkPlatform& p) {
    p.max = max;
    p.bigoAds = bigo;
    p.netMarvel = netMarvel;
    p.adReports = reports;
  }};
};

}  // namespace VOQ::testing
