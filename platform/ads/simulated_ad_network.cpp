/*
 * Runs ad units as a small state machine driven by a queue of timed callbacks. Load and Show draw
 * the outcome at once, then queue events due at the simulated times when they happen; the worker
 * thread takes them in due order and Deliver updates the unit before passing the event to the
 * sink. One mutex guards all state, and views, sinks and queued callbacks run with it released, so
 * they may call back in. AdvanceTime moves the clock and blocks until the worker has caught up, so
 * it must not be called from a callback on the worker.
 */
#include "platform/ads/simulated_ad_network.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"

namespace platform {
namespace {

constexpr int kNoFillCode = 204;
constexpr int kNotReadyCode = -23;
constexpr int kDisplayFailureCode = -4205;
// Delay of a reward granted after the close.
constexpr double kLateRewardSeconds = 0.5;

// Keeps formats apart: "REWARDED/u1" and "INTER/u1" are two units with their own ready and loading
// flags.
std::string UnitKey(const std::string& format, const std::string& unitId) {
  return format + "/" + unitId;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(uint64_t seed)
    : random_(seed), view_(std::make_shared<SimulatedAdView>()) {
  // Started in the body, once every other member is built, because the loop uses the mutex, queue
  // and flags right away.
  worker_ = std::thread([this] { WorkerLoop(); });
}

// Entries still queued are dropped, while a callback already running is waited for by the join.
// For that reason the network cannot be destroyed from its own worker thread.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void SimulatedAdNetwork::SetSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

void SimulatedAdNetwork::SetView(std::shared_ptr<SimulatedAdView> view) {
  std::lock_guard lock(mutex_);
  // view_ is never null, so Show can call the view without a check.
  view_ = view ? std::move(view) : std::make_shared<SimulatedAdView>();
}

void SimulatedAdNetwork::SetDefaultSettings(const SimulatedUnitSettings& settings) {
  std::lock_guard lock(mutex_);
  defaults_ = settings;
}

// Keyed by unit id alone, so the same id under two formats shares its settings. A change affects
// later Load and Show calls; events already queued keep what was drawn for them.
void SimulatedAdNetwork::SetUnitSettings(const std::string& unitId,
                                         const SimulatedUnitSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_[unitId] = settings;
}

// Needs the lock held for as long as the returned reference is used, since it points into the
// stored settings.
const SimulatedUnitSettings& SimulatedAdNetwork::SettingsOf(const std::string& unitId) const {
  const auto it = settings_.find(unitId);
  return it == settings_.end() ? defaults_ : it->second;
}

SimulatedAdNetwork::Unit& SimulatedAdNetwork::UnitOf(const std::string& format,
                                                     const std::string& unitId) {
  return units_[UnitKey(format, unitId)];
}

// Rates at or beyond 0 and 1 are decided without using up a random number. Moving a rate from 1 to
// 0.9 therefore shifts every later draw of the same seed.
bool SimulatedAdNetwork::Draw(double rate) {
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  return random_.Range(0.0f, 1.0f) < static_cast<float>(rate);
}

void SimulatedAdNetwork::Schedule(double delay, std::function<void()> run) {
  // The order number breaks ties, as a priority queue keeps no order among equals: events due at
  // the same moment run in the order they were scheduled. A negative delay counts as zero.
  queue_.push({now_ + std::max(0.0, delay), nextOrder_++, std::move(run)});
  wake_.notify_all();
}

void SimulatedAdNetwork::ScheduleEvent(double delay, SimulatedAdEvent event) {
  Schedule(delay, [this, event = std::move(event)] { Deliver(event); });
}

void SimulatedAdNetwork::Load(const std::string& format, const std::string& unitId) {
  std::lock_guard lock(mutex_);
  Unit& unit = UnitOf(format, unitId);
  if (unit.loading) {
    // A caller that loads twice has lost track of its load: said, never silently dropped.
    ++overlappingLoads_;
    engine::LogWarning("simulated network: " + format + " unit " + unitId +
                       " asked to load while a load is in flight; ignored");
    return;
  }
  // No event follows here: a caller that waits for Loaded must check IsReady first, or Discard the
  // ad.
  if (unit.ready) return;
  unit.loading = true;
  const SimulatedUnitSettings& settings = SettingsOf(unitId);
  SimulatedAdEvent event;
  event.format = format;
  event.unitId = unitId;
  // The revenue is drawn only for a fill, so a failed load uses one random number fewer than a
  // filled one.
  if (Draw(settings.fillRate)) {
    event.kind = SimulatedAdEvent::Kind::Loaded;
    event.revenue = random_.Range(static_cast<float>(settings.minRevenue),
                                  static_cast<float>(settings.maxRevenue));
    event.networkName = settings.networkName;
    event.creativeId = "sim-creative-" + std::to_string(nextCreative_++);
  } else {
    event.kind = SimulatedAdEvent::Kind::LoadFailed;
    event.errorCode = kNoFillCode;
    event.errorMessage = "No fill";
  }
  ScheduleEvent(settings.loadLatency, std::move(event));
}

size_t SimulatedAdNetwork::overlappingLoads() const {
  std::lock_guard lock(mutex_);
  return overlappingLoads_;
}

bool SimulatedAdNetwork::IsReady(const std::string& format, const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  // Looked up with find, not UnitOf, so asking about an unknown unit does not create it.
  const auto it = units_.find(UnitKey(format, unitId));
  return it != units_.end() && it->second.ready;
}

void SimulatedAdNetwork::Discard(const std::string& format, const std::string& unitId) {
  std::lock_guard lock(mutex_);
  UnitOf(format, unitId).ready = false;
}

void SimulatedAdNetwork::Show(const std::string& format, const std::string& unitId) {
  std::shared_ptr<SimulatedAdView> view;
  double countdown = 0;
  {
    std::lock_guard lock(mutex_);
    Unit& unit = UnitOf(format, unitId);
    const SimulatedUnitSettings& settings = SettingsOf(unitId);
    SimulatedAdEvent base;
    base.format = format;
    base.unitId = unitId;
    base.revenue = unit.revenue;
    base.networkName = unit.networkName;
    base.creativeId = unit.creativeId;
    // A unit that is not ready fails before the failure rate is drawn, so no random number is
    // spent on it.
    if (!unit.ready || Draw(settings.displayFailureRate)) {
      SimulatedAdEvent failed = base;
      failed.kind = SimulatedAdEvent::Kind::DisplayFailed;
      // The code and message depend on unit.ready, so both are chosen before it is cleared below.
      // A failed display uses up the ad, and the unit needs a new load.
      failed.errorCode = unit.ready ? kDisplayFailureCode : kNotReadyCode;
      failed.errorMessage = unit.ready ? "Display failed" : "Ad not ready";
      unit.ready = false;
      ScheduleEvent(0, std::move(failed));
      return;
    }
    unit.ready = false;
    const bool closedEarly = Draw(settings.earlyCloseRate);
    // With the default 5 seconds, a full show closes at 5 and one closed early at 2.5.
    const double closesIn = closedEarly ? settings.showSeconds / 2 : settings.showSeconds;
    closesAt_[unitId] = now_ + closesIn;
    countdown = closesIn;
    view = view_;

    SimulatedAdEvent displayed = base;
    displayed.kind = SimulatedAdEvent::Kind::Displayed;
    // A zero delay is due at once, so the worker can deliver this as soon as the lock is released,
    // without AdvanceTime and possibly before the view's Opened is called.
    ScheduleEvent(0, std::move(displayed));
    for (int i = 0; i < settings.clicks; ++i) {
      SimulatedAdEvent clicked = base;
      clicked.kind = SimulatedAdEvent::Kind::Clicked;
      // Spreads the clicks evenly and ends before the close: two clicks on a 5 second show fall at
      // 1.25 and 2.5 seconds. A reward before the close then comes at 4.5.
      ScheduleEvent(closesIn * (i + 1) / (settings.clicks + 2), std::move(clicked));
    }
    SimulatedAdEvent rewarded = base;
    rewarded.kind = SimulatedAdEvent::Kind::Rewarded;
    if (settings.rewardTiming == RewardTiming::BeforeClose && !closedEarly)
      ScheduleEvent(closesIn * 0.9, rewarded);
    SimulatedAdEvent hidden = base;
    hidden.kind = SimulatedAdEvent::Kind::Hidden;
    ScheduleEvent(closesIn, std::move(hidden));
    if (settings.rewardTiming == RewardTiming::AfterClose)
      ScheduleEvent(closesIn + kLateRewardSeconds, rewarded);
  }
  // Called after the lock is released because a view may ask for CountdownRemaining while it
  // opens, which takes the same mutex and would deadlock.
  view->Opened(unitId, countdown);
}

void SimulatedAdNetwork::After(double seconds, std::function<void()> call) {
  std::lock_guard lock(mutex_);
  Schedule(seconds, std::move(call));
}

void SimulatedAdNetwork::Deliver(const SimulatedAdEvent& event) {
  Sink sink;
  std::shared_ptr<SimulatedAdView> view;
  {
    std::lock_guard lock(mutex_);
    Unit& unit = UnitOf(event.format, event.unitId);
    // The unit changes before the sink hears of it. A listener told of Loaded already finds the ad
    // ready, and one told of LoadFailed can load again at once without being counted as
    // overlapping.
    switch (event.kind) {
      case SimulatedAdEvent::Kind::Loaded:
        unit.loading = false;
        unit.ready = true;
        unit.revenue = event.revenue;
        unit.networkName = event.networkName;
        unit.creativeId = event.creativeId;
        break;
      case SimulatedAdEvent::Kind::LoadFailed:
        unit.loading = false;
        break;
      case SimulatedAdEvent::Kind::Hidden:
        closesAt_.erase(event.unitId);
        view = view_;
        break;
      default:
        break;
    }
    sink = sink_;
  }
  // The view is set only for Hidden. It learns of the close before the sink does, so its cover is
  // already marked for removal when a listener reacts.
  if (view) view->Closed(event.unitId);
  if (sink) sink(event);
}

double SimulatedAdNetwork::CountdownRemaining(const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  const auto it = closesAt_.find(unitId);
  // The entry stays until Hidden is delivered, which can be after its due time, so the difference
  // is kept from going below zero.
  return it == closesAt_.end() ? 0 : std::max(0.0, it->second - now_);
}

bool SimulatedAdNetwork::HasDueLocked() const {
  return !queue_.empty() && queue_.top().due <= now_;
}

void SimulatedAdNetwork::AdvanceTime(double seconds) {
  std::unique_lock lock(mutex_);
  // The clock jumps to its end value before any event runs. If a load answer due at 1.5 is
  // delivered by an advance from 0 to 10, a callback asking for After(1) is due at 11, not 2.5.
  now_ += std::max(0.0, seconds);
  wake_.notify_all();
  idle_.wait(lock, [this] { return stopping_ || (!HasDueLocked() && !delivering_); });
}

double SimulatedAdNetwork::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void SimulatedAdNetwork::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || HasDueLocked(); });
    if (stopping_) break;
    // top() gives only const access, so the entry is copied before pop destroys it.
    Scheduled next = queue_.top();
    queue_.pop();
    // The entry has left the queue but has not run yet; this flag keeps AdvanceTime waiting until
    // it has.
    delivering_ = true;
    lock.unlock();
    next.run();
    lock.lock();
    delivering_ = false;
    // A callback may have queued something due at once; waiters are woken only after that has run
    // too.
    if (!HasDueLocked()) idle_.notify_all();
  }
  // Frees a thread still waiting in AdvanceTime when the network stops.
  idle_.notify_all();
}

}  // namespace platform
