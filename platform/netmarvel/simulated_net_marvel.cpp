/*
 * Plays the NetMarvel Java library on top of a simulated ad network. NewObject finds a factory by
 * class name and makes an adapter for one placement; the adapter's load, show and isReady go to
 * the shared network under its format and placement. Events come back through the network's sink
 * to Dispatch, which finds the current adapter for that pair, and Deliver turns them into listener
 * calls. Time moves only through the FollowWorld hook in this code. Loading needs a prior static
 * init call with a non-empty application id.
 */
#include "platform/netmarvel/simulated_net_marvel.h"

#include <utility>

#include "engine/log/log.h"

namespace platform {
namespace {

constexpr const char* kVideoFormat = "NM_VIDEO";
constexpr const char* kInterstitialFormat = "NM_INTERSTITIAL";

// Video and interstitial ads may share a placement id, so the format is part of the key:
// "NM_VIDEO/p1" and "NM_INTERSTITIAL/p1" are separate entries.
std::string Key(const std::string& format, const std::string& placementId) {
  return format + "/" + placementId;
}

}  // namespace

// One Java adapter object for a placement.
class SimulatedNetMarvelAd final : public VOQ::NetMarvelJavaObject,
                                   public std::enable_shared_from_this<SimulatedNetMarvelAd> {
 public:
  SimulatedNetMarvelAd(SimulatedNetMarvelJava& java, std::string format, std::string placementId)
      : java_(java), format_(std::move(format)), placementId_(std::move(placementId)) {}

  void Call(std::string_view method) override {
    if (method == "load") {
      if (!java_.initialized()) {
        SimulatedAdEvent failed;
        failed.kind = SimulatedAdEvent::Kind::LoadFailed;
        failed.errorCode = SimulatedNetMarvelJava::kNotInitializedCode;
        failed.errorMessage = "SDK not initialised";
        // The failure goes through the network's After with a zero delay instead of calling the
        // listener from here. The captured shared pointer keeps this object alive until then, and
        // the event reaches this very object without a lookup in current_.
        java_.network_.After(0, [self = shared_from_this(), failed] { self->Deliver(failed); });
        return;
      }
      java_.network_.Load(format_, placementId_);
    } else if (method == "show") {
      java_.network_.Show(format_, placementId_);
    } else {
      engine::LogWarning("simulated NetMarvel: no method " + std::string(method));
    }
  }
  bool CallBool(std::string_view method) override {
    if (method == "isReady") return java_.network_.IsReady(format_, placementId_);
    engine::LogWarning("simulated NetMarvel: no boolean method " + std::string(method));
    return false;
  }
  // Replaces the earlier listener; a null one makes Deliver drop events.
  void CallSetListener(std::shared_ptr<VOQ::JavaAdListenerProxy> listener) override {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }

  void Deliver(const SimulatedAdEvent& event) {
    std::shared_ptr<VOQ::JavaAdListenerProxy> listener;
    {
      std::lock_guard lock(mutex_);
      // Copied so the callback runs without the lock. The listener may then call CallSetListener,
      // and it stays alive for the call even if replaced meanwhile.
      listener = listener_;
    }
    if (!listener) return;
    switch (event.kind) {
      case SimulatedAdEvent::Kind::Loaded:
        // The listener receives the revenue multiplied by 1000: 0.005 arrives as 5.
        listener->onAdLoaded(event.revenue * 1000);
        break;
      case SimulatedAdEvent::Kind::LoadFailed:
        listener->onAdLoadFailed(event.errorCode, event.errorMessage);
        break;
      case SimulatedAdEvent::Kind::DisplayFailed:
        listener->onAdShowFailed(event.errorCode, event.errorMessage);
        break;
      case SimulatedAdEvent::Kind::Displayed:
        listener->onAdShow();
        break;
      case SimulatedAdEvent::Kind::Clicked:
        listener->onAdClicked();
        break;
      case SimulatedAdEvent::Kind::Rewarded:
        // An interstitial never reports a reward, even if the network sends one.
        if (format_ == kVideoFormat) listener->onReward();
        break;
      case SimulatedAdEvent::Kind::Hidden:
        listener->onAdClosed();
        break;
    }
  }

 private:
  // A plain reference: the library object must outlive any use of its adapters.
  SimulatedNetMarvelJava& java_;
  const std::string format_;
  const std::string placementId_;
  std::mutex mutex_;
  std::shared_ptr<VOQ::JavaAdListenerProxy> listener_;
};

SimulatedNetMarvelJava::SimulatedNetMarvelJava(uint64_t seed) : network_(seed) {
  SimulatedUnitSettings settings;
  settings.networkName = "NetMarvel";
  network_.SetDefaultSettings(settings);
  // From here on, events for every format and placement arrive in Dispatch, which picks the
  // adapter.
  network_.SetSink([this](const SimulatedAdEvent& event) { Dispatch(event); });
  // Builds the factory for one format. The format pointer can be kept because both callers pass
  // constants.
  const auto adapterClass = [this](const char* format) {
    return [this, format](const std::string& placementId) {
      auto ad = std::make_shared<SimulatedNetMarvelAd>(*this, format, placementId);
      // A new object has no ad of its own yet.
      network_.Discard(format, placementId);
      std::lock_guard lock(mutex_);
      // The newest object for a pair takes over its events; an older one with the same placement
      // gets none from the network any more. The entry does not own the object, so the caller's
      // pointer decides how long it lives.
      current_[Key(format, placementId)] = ad;
      ++objectsMade_;
      return ad;
    };
  };
  classes_.emplace(VOQ::kNetMarvelVideoClass, adapterClass(kVideoFormat));
  classes_.emplace(VOQ::kNetMarvelInterstitialClass, adapterClass(kInterstitialFormat));
}

SimulatedNetMarvelJava::~SimulatedNetMarvelJava() {
  // The hook captures this, so it must be gone before the object is. The followed world must
  // therefore still exist here.
  if (followed_) followed_->RemovePhaseHook(hook_);
}

void SimulatedNetMarvelJava::CallStatic(std::string_view className, std::string_view method,
                                        const Argument& argument) {
  if (className != VOQ::kNetMarvelUtilsClass) {
    engine::LogWarning("simulated NetMarvel: no class " + std::string(className));
    return;
  }
  std::lock_guard lock(mutex_);
  // A call matches on both name and argument type: "init" with a bool falls through to the
  // warning. An empty id is stored but still counts as not initialised.
  if (method == "init" && std::holds_alternative<std::string>(argument)) {
    appId_ = std::get<std::string>(argument);
    engine::LogInfo("simulated NetMarvel: initialised application " + appId_);
  } else if (method == "setAdDebug" && std::holds_alternative<bool>(argument)) {
    adDebug_ = std::get<bool>(argument);
  } else if (method == "setLogDebug" && std::holds_alternative<bool>(argument)) {
    logDebug_ = std::get<bool>(argument);
  } else {
    engine::LogWarning("simulated NetMarvel: no static method " + std::string(method));
  }
}

std::shared_ptr<VOQ::NetMarvelJavaObject> SimulatedNetMarvelJava::NewObject(
    std::string_view className, const std::string& placementId) {
  Factory factory;
  {
    std::lock_guard lock(mutex_);
    const auto it = classes_.find(className);
    if (it == classes_.end()) {
      engine::LogWarning("simulated NetMarvel: no class " + std::string(className));
      return nullptr;
    }
    // Copied out because the factory takes mutex_ itself and so must run after this lock is
    // released.
    factory = it->second;
  }
  return factory(placementId);
}

std::string SimulatedNetMarvelJava::appId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}

bool SimulatedNetMarvelJava::adDebug() const {
  std::lock_guard lock(mutex_);
  return adDebug_;
}

bool SimulatedNetMarvelJava::logDebug() const {
  std::lock_guard lock(mutex_);
  return logDebug_;
}

int SimulatedNetMarvelJava::objectsMade() const {
  std::lock_guard lock(mutex_);
  return objectsMade_;
}

bool SimulatedNetMarvelJava::initialized() const {
  std::lock_guard lock(mutex_);
  return !appId_.empty();
}

void SimulatedNetMarvelJava::FollowWorld(engine::World& world) {
  // Following a second world first drops the old hook, so that time is not advanced twice per
  // frame.
  if (followed_) followed_->RemovePhaseHook(hook_);
  followed_ = &world;
  hook_ = world.AddPhaseHook(engine::FramePhase::Input, [this, &world] {
    // Unscaled time keeps ads running while the game's time scale is zero, as in a pause.
    network_.AdvanceTime(world.time().unscaledDeltaTime);
  });
}

void SimulatedNetMarvelJava::Dispatch(const SimulatedAdEvent& event) {
  std::shared_ptr<SimulatedNetMarvelAd> ad;
  {
    std::lock_guard lock(mutex_);
    const auto it = current_.find(Key(event.format, event.unitId));
    // The lock gives null if the adapter was already destroyed, and the event is then dropped.
    if (it != current_.end()) ad = it->second.lock();
  }
  // Called without mutex_ held: a listener that loads the next ad from its callback reaches
  // initialized(), which takes that mutex.
  if (ad) ad->Deliver(event);
}

}  // namespace platform
