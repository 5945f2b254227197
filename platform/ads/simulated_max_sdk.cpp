/*
 * Presents the simulated network through the MAX-style calls and listeners. Full-screen calls go
 * straight to the network under a text tag for their format; its events return through Dispatch on
 * the network's worker thread and are turned into listener calls. Banners add their own state here
 * and a refresh chain in which each load answer schedules the next load. The class's mutex is
 * released before calling the network, a banner view or a listener, so those may call back in.
 */
#include "platform/ads/simulated_max_sdk.h"

#include <utility>

#include "engine/log/log.h"

namespace platform {
namespace {

// These tags are the network's format strings and come back in its events. FormatOf must recognise
// the same spellings, or events reach the wrong listeners.
std::string FormatText(VOQ::MaxAdFormat format) {
  switch (format) {
    case VOQ::MaxAdFormat::Rewarded:
      return "REWARDED";
    case VOQ::MaxAdFormat::Interstitial:
      return "INTER";
    case VOQ::MaxAdFormat::AppOpen:
      return "APPOPEN";
  }
  return {};
}

int FormatIndex(VOQ::MaxAdFormat format) {
  return static_cast<int>(format);
}

// Anything unrecognised counts as AppOpen, so Dispatch has to take banner events out before it
// calls this.
VOQ::MaxAdFormat FormatOf(const std::string& text) {
  if (text == "REWARDED") return VOQ::MaxAdFormat::Rewarded;
  if (text == "INTER") return VOQ::MaxAdFormat::Interstitial;
  return VOQ::MaxAdFormat::AppOpen;
}

// Fields that the event left unset pass through with their defaults: the info of a show that was
// never ready can have revenue 0 and an empty network name.
VOQ::MaxAdInfo InfoOf(const SimulatedAdEvent& event) {
  VOQ::MaxAdInfo info;
  info.adUnitIdentifier = event.unitId;
  info.adFormat = event.format;
  info.networkName = event.networkName;
  info.networkPlacement = event.unitId + "-placement";
  info.creativeIdentifier = event.creativeId;
  info.revenue = event.revenue;
  info.revenuePrecision = "exact";
  info.dspName = "";
  info.waterfallInfo = {{"name", "simulated"}, {"testName", "default"}};
  return info;
}

VOQ::MaxErrorInfo ErrorOf(const SimulatedAdEvent& event) {
  // 204 is the code the network puts on a failed load and must match its constant. Both display
  // errors, -23 and -4205, get the other name, so only the code and message tell them apart.
  const char* name = event.errorCode == 204 ? "NO_FILL" : "DISPLAY_FAILED";
  return {event.errorCode, name, event.errorMessage};
}

}  // namespace

SimulatedMaxSdk::SimulatedMaxSdk(uint64_t seed) : network_(seed) {
  network_.SetSink([this](const SimulatedAdEvent& event) { Dispatch(event); });
}

SimulatedMaxSdk::~SimulatedMaxSdk() {
  // Uses the followed world, which must therefore still be alive when the SDK is destroyed.
  if (followed_) followed_->RemovePhaseHook(hook_);
}

void SimulatedMaxSdk::Initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
  // Logs the key's length only, which shows whether one was given without writing it out.
  engine::LogInfo("simulated MAX: initialising with a key of " + std::to_string(sdkKey.size()) +
                  " characters");
  // The callback runs on the worker thread, and only once simulated time has moved on by this
  // much. If nothing advances the clock, it is never called.
  network_.After(kInitSeconds, [onInitialized = std::move(onInitialized)] {
    if (onInitialized) onInitialized();
  });
}

void SimulatedMaxSdk::SetVerboseLogging(bool verbose) {
  std::lock_guard lock(mutex_);
  verbose_ = verbose;
}

// Only a weak reference is kept: the caller must own the listener, and one that has been destroyed
// is skipped at dispatch.
void SimulatedMaxSdk::Subscribe(VOQ::MaxAdFormat format,
                                std::weak_ptr<VOQ::MaxFullScreenListener> listener) {
  std::lock_guard lock(mutex_);
  listeners_[FormatIndex(format)].push_back(std::move(listener));
}

void SimulatedMaxSdk::LoadAd(VOQ::MaxAdFormat format, const std::string& unitId) {
  network_.Load(FormatText(format), unitId);
}

bool SimulatedMaxSdk::IsAdReady(VOQ::MaxAdFormat format, const std::string& unitId) const {
  return network_.IsReady(FormatText(format), unitId);
}

void SimulatedMaxSdk::ShowAd(VOQ::MaxAdFormat format, const std::string& unitId) {
  network_.Show(FormatText(format), unitId);
}

void SimulatedMaxSdk::ShowMediationDebugger() {
  std::lock_guard lock(mutex_);
  debuggerShown_ = true;
  engine::LogInfo("simulated MAX: mediation debugger opened");
}

bool SimulatedMaxSdk::mediationDebuggerShown() const {
  std::lock_guard lock(mutex_);
  return debuggerShown_;
}

// Following another world replaces the first, so time is not advanced twice per frame. The hook
// blocks the main thread until all due events are delivered, so a listener must not wait for the
// main thread, or neither would go on.
void SimulatedMaxSdk::FollowWorld(engine::World& world) {
  if (followed_) followed_->RemovePhaseHook(hook_);
  followed_ = &world;
  hook_ = world.AddPhaseHook(engine::FramePhase::Input, [this, &world] {
    network_.AdvanceTime(world.time().unscaledDeltaTime);
  });
}

void SimulatedMaxSdk::SubscribeBanner(std::weak_ptr<VOQ::MaxBannerListener> listener) {
  std::lock_guard lock(mutex_);
  bannerListeners_.push_back(std::move(listener));
}

void SimulatedMaxSdk::CreateBanner(const std::string& unitId, VOQ::MaxBannerPosition) {
  std::lock_guard lock(mutex_);
  // Creating a banner that exists keeps its state and its generation. Nothing loads until the
  // first ShowBanner.
  if (banners_.count(unitId)) return;
  banners_[unitId].generation = nextGeneration_++;
}

void SimulatedMaxSdk::ShowBanner(const std::string& unitId) {
  std::shared_ptr<SimulatedBannerView> view;
  bool load = false;
  {
    std::lock_guard lock(mutex_);
    const auto it = banners_.find(unitId);
    if (it == banners_.end()) {
      engine::LogWarning("simulated MAX: banner " + unitId + " shown before it was created");
      return;
    }
    it->second.shown = true;
    // True only for the first show since creation. The flag then stays set, because the refresh
    // chain keeps itself going and a second one would double the loads.
    load = !std::exchange(it->second.loading, true);
    view = bannerView_;
  }
  view->BannerShown(unitId);
  if (load) LoadBanner(unitId);
}

// The refresh chain goes on while the banner is hidden; its loads are still reported, but without
// revenue.
void SimulatedMaxSdk::HideBanner(const std::string& unitId) {
  std::shared_ptr<SimulatedBannerView> view;
  {
    std::lock_guard lock(mutex_);
    const auto it = banners_.find(unitId);
    if (it == banners_.end()) return;
    it->second.shown = false;
    view = bannerView_;
  }
  view->BannerHidden(unitId);
}

void SimulatedMaxSdk::DestroyBanner(const std::string& unitId) {
  std::shared_ptr<SimulatedBannerView> view;
  {
    std::lock_guard lock(mutex_);
    // Removing the entry is what ends the refresh chain: a load answer or timer that comes later
    // finds no banner and stops.
    if (!banners_.erase(unitId)) return;
    view = bannerView_;
  }
  view->BannerHidden(unitId);
}

void SimulatedMaxSdk::SetBannerView(std::shared_ptr<SimulatedBannerView> view) {
  std::lock_guard lock(mutex_);
  bannerView_ = view ? std::move(view) : std::make_shared<SimulatedBannerView>();
}

bool SimulatedMaxSdk::BannerShown(const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  const auto it = banners_.find(unitId);
  return it != banners_.end() && it->second.shown;
}

void SimulatedMaxSdk::LoadBanner(const std::string& unitId) {
  // Each load is a new banner ad: the one before gives way.
  network_.Discard(kBannerFormat, unitId);
  network_.Load(kBannerFormat, unitId);
}

// Copies the banner's state and takes owning references to the listeners under the lock, then
// calls them without it, so none can be destroyed in the middle of its call.
void SimulatedMaxSdk::DispatchBanner(const SimulatedAdEvent& event) {
  std::vector<std::shared_ptr<VOQ::MaxBannerListener>> listeners;
  bool shown = false;
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    const auto it = banners_.find(event.unitId);
    if (it == banners_.end()) return;  // destroyed meanwhile
    shown = it->second.shown;
    generation = it->second.generation;
    for (const auto& weak : bannerListeners_)
      if (auto listener = weak.lock()) listeners.push_back(std::move(listener));
  }
  const VOQ::MaxAdInfo info = InfoOf(event);
  for (const auto& listener : listeners) {
    if (event.kind == SimulatedAdEvent::Kind::Loaded) {
      listener->OnBannerLoaded(event.unitId, info);
      // Revenue counts only if the banner was on screen when the load was answered.
      if (shown) listener->OnBannerRevenuePaid(event.unitId, info);
    } else if (event.kind == SimulatedAdEvent::Kind::LoadFailed) {
      listener->OnBannerLoadFailed(event.unitId, ErrorOf(event));
    }
  }
  // The next refresh, unless the banner is destroyed (or made anew) by then.
  network_.After(kBannerRefreshSeconds, [this, unitId = event.unitId, generation] {
    {
      std::lock_guard lock(mutex_);
      const auto it = banners_.find(unitId);
      // The generation tells a banner from a later one with the same id: if it was destroyed and
      // made anew as generation 2, a timer carrying 1 stops here and leaves the new banner to its
      // own chain.
      if (it == banners_.end() || it->second.generation != generation) return;
    }
    LoadBanner(unitId);
  });
}

void SimulatedMaxSdk::Dispatch(const SimulatedAdEvent& event) {
  if (event.format == kBannerFormat) {
    DispatchBanner(event);
    return;
  }
  std::vector<std::shared_ptr<VOQ::MaxFullScreenListener>> listeners;
  {
    std::lock_guard lock(mutex_);
    // Collected under the lock and called after it, so a listener can load, show or subscribe from
    // inside its callback.
    for (const auto& weak : listeners_[FormatIndex(FormatOf(event.format))])
      if (auto listener = weak.lock()) listeners.push_back(std::move(listener));
  }
  const VOQ::MaxAdInfo info = InfoOf(event);
  for (const auto& listener : listeners) {
    switch (event.kind) {
      case SimulatedAdEvent::Kind::Loaded:
        listener->OnAdLoaded(event.unitId, info);
        break;
      case SimulatedAdEvent::Kind::LoadFailed:
        listener->OnAdLoadFailed(event.unitId, ErrorOf(event));
        break;
      case SimulatedAdEvent::Kind::DisplayFailed:
        listener->OnAdDisplayFailed(event.unitId, ErrorOf(event), info);
        break;
      case SimulatedAdEvent::Kind::Displayed:
        listener->OnAdDisplayed(event.unitId, info);
        // Revenue is reported with each display, right after it, so a show that fails to display
        // pays nothing.
        listener->OnAdRevenuePaid(event.unitId, info);
        break;
      case SimulatedAdEvent::Kind::Clicked:
        listener->OnAdClicked(event.unitId, info);
        break;
      case SimulatedAdEvent::Kind::Rewarded:
        // The reward is the same for every unit; listeners should not expect it to vary with the
        // settings.
        listener->OnAdReceivedReward(event.unitId, {"coins", 1}, info);
        break;
      case SimulatedAdEvent::Kind::Hidden:
        listener->OnAdHidden(event.unitId, info);
        break;
    }
  }
}

}  // namespace platform
