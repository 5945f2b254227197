/*
 * Keeps one view per showing unit and drives it from the world's LateUpdate hook. Opened adds an
 * entry and builds its view, or leaves it for OnLayoutLoaded if the layout is not there yet.
 * Closed only queues the unit id under its own lock, and HandleClosed later destroys the view on
 * the main thread. Views are held by id and looked up on each use, so one that the world has
 * already removed is skipped.
 */
#include "platform/ads/simulated_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "platform/views/stand_in_layout.h"

namespace platform {
namespace {

constexpr std::string_view kCountdownPath = "Image_Panel/TMP_Countdown";
constexpr std::string_view kNetworkPath = "Image_Panel/TMP_Network";
// Simulated time summed from frame lengths carries rounding noise: a countdown a hair above a
// whole second shows that second, not the next.
constexpr double kCountdownSlack = 1e-6;
// Keeps the count within an int whatever the countdown's setting.
constexpr double kLongestCountdown = 1e9;

// Rounds up, so 4.2 seconds shows 5 and the count reaches 0 only at the end. With the slack,
// 3.0000000001 shows 3 instead of 4, and a remainder of 0 is clamped and stays 0.
int WholeSecondsLeft(double seconds) {
  return static_cast<int>(std::ceil(std::clamp(seconds - kCountdownSlack, 0.0, kLongestCountdown)));
}

}  // namespace

SimulatedAdOverlay::SimulatedAdOverlay(engine::World& world, const SimulatedAdNetwork& network,
                                       std::string networkLabel)
    : world_(world),
      network_(network),
      networkLabel_(std::move(networkLabel)),
      loading_(std::make_shared<Loading>(Loading{this})) {
  shown_.reserve(4);
  closed_.reserve(4);
  handling_.reserve(4);
  // Closes are handled first, so no countdown is written to a view about to be destroyed.
  hook_ = world_.AddPhaseHook(engine::FramePhase::LateUpdate, [this] {
    HandleClosed();
    UpdateCountdowns();
  });
  LoadStandInLayout(world_, std::string(kViewAddress), "simulated ads: the ad view cannot be shown",
                    loading_,
                    [this](const engine::PrefabAsset* layout) { OnLayoutLoaded(layout); });
}

// The hook captures this and goes first. The views are destroyed before the layout they were made
// from is released; layout_ is still null if the load never delivered one.
SimulatedAdOverlay::~SimulatedAdOverlay() {
  world_.RemovePhaseHook(hook_);
  for (const Shown& shown : shown_)
    if (engine::GameObject* view = world_.FindById(shown.viewId)) world_.Destroy(*view);
  if (engine::AssetLoader* loader = world_.Service<engine::AssetLoader>(); loader && layout_)
    loader->Release(layout_);
}

void SimulatedAdOverlay::Opened(const std::string& unitId, double /*countdownSeconds*/) {
  // Closes queued before this show belong to earlier ones: handled first, the close of the
  // unit's previous ad cannot take this ad's view.
  HandleClosed();
  // A second Opened for a unit that is still covered changes nothing: a unit has at most one
  // entry, which ViewOf and HandleClosed rely on when they stop at the first match.
  const auto same = [&](const Shown& s) { return s.unitId == unitId; };
  if (std::find_if(shown_.begin(), shown_.end(), same) != shown_.end()) return;
  shown_.push_back({unitId, 0});
  Build(shown_.back());
}

void SimulatedAdOverlay::Closed(const std::string& unitId) {
  std::lock_guard lock(closedMutex_);
  closed_.push_back(unitId);
}

engine::GameObject* SimulatedAdOverlay::ViewOf(const std::string& unitId) const {
  for (const Shown& shown : shown_)
    if (shown.unitId == unitId) return world_.FindById(shown.viewId);
  return nullptr;
}

void SimulatedAdOverlay::OnLayoutLoaded(const engine::PrefabAsset* layout) {
  layout_ = layout;
  // Ads that opened while the layout was loading are covered now.
  for (Shown& shown : shown_)
    if (!shown.viewId) Build(shown);
}

// If no view can be made, viewId stays 0, which is the mark OnLayoutLoaded looks for to try again.
// The countdown is written here so the view does not show the layout's own text until the next
// LateUpdate. That takes the network's lock, so the caller must not hold it.
void SimulatedAdOverlay::Build(Shown& shown) {
  engine::GameObject* view = InstantiateStandInView(world_, layout_, kSortingOrder);
  if (!view) return;
  shown.viewId = view->id();
  if (engine::GameObject* label = view->Find(kNetworkPath))
    if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(networkLabel_);
  UpdateCountdown(shown);
}

void SimulatedAdOverlay::HandleClosed() {
  {
    std::lock_guard lock(closedMutex_);
    // handling_ is empty here because each pass clears it at the end, so closed_ gets an empty
    // list back. Swapping keeps the lock short, lets the worker queue more closes meanwhile, and
    // reuses both buffers.
    handling_.swap(closed_);
  }
  for (const std::string& unitId : handling_) {
    const auto it = std::find_if(shown_.begin(), shown_.end(),
                                 [&](const Shown& s) { return s.unitId == unitId; });
    // A close whose unit has no entry, such as a repeated one, is ignored.
    if (it == shown_.end()) continue;
    if (engine::GameObject* view = world_.FindById(it->viewId)) world_.Destroy(*view);
    shown_.erase(it);
  }
  handling_.clear();
}

void SimulatedAdOverlay::UpdateCountdown(const Shown& shown) const {
  engine::GameObject* view = world_.FindById(shown.viewId);
  engine::GameObject* label = view ? view->Find(kCountdownPath) : nullptr;
  auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
  if (!text) return;
  char line[32];
  // The longest line, "Closes in 1000000000 s", has 22 characters and fits the buffer. snprintf
  // returns a negative length on failure, which becomes an empty text below.
  const int length = std::snprintf(line, sizeof line, "Closes in %d s",
                                   WholeSecondsLeft(network_.CountdownRemaining(shown.unitId)));
  text->SetText(std::string_view(line, static_cast<size_t>(std::max(0, length))));
}

void SimulatedAdOverlay::UpdateCountdowns() const {
  for (const Shown& shown : shown_) UpdateCountdown(shown);
}

}  // namespace platform
