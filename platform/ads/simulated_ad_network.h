#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "engine/random/random.h"

namespace platform {

// When a rewarded ad grants its reward.
enum class RewardTiming { BeforeClose, AfterClose, Never };

// The knobs of one simulated ad unit.
struct SimulatedUnitSettings {
  double fillRate = 0.9;      // share of loads that fill
  double minRevenue = 0.002;  // revenue of a fill, drawn uniformly in [min, max]
  double maxRevenue = 0.02;
  double loadLatency = 1.5;         // simulated seconds from load to its answer
  double displayFailureRate = 0.0;  // share of shows that fail to display
  int clicks = 0;                   // clicks on every displayed impression
  RewardTiming rewardTiming = RewardTiming::BeforeClose;
  double earlyCloseRate = 0.0;  // share of shows the user closes halfway, before any reward
  double showSeconds = 5.0;     // the countdown of a displayed ad
  std::string networkName = "AppLovin";  // what a MAX unit filled by its own demand reports
};

// What happened to a unit; delivered on the network's worker thread.
struct SimulatedAdEvent {
  enum class Kind { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Rewarded, Hidden };
  Kind kind = Kind::Loaded;
  std::string format;
  std::string unitId;
  double revenue = 0;
  std::string networkName;
  std::string creativeId;
  int errorCode = 0;
  std::string errorMessage;
};

// Shows the full-screen "ad" of a show: told on the caller's thread when a show starts with its
// countdown, and on the worker thread when it closes. The default draws nothing.
class SimulatedAdView {
 public:
  virtual ~SimulatedAdView() = default;
  virtual void Opened(const std::string& /*unitId*/, double /*countdownSeconds*/) {}
  virtual void Closed(const std::string& /*unitId*/) {}
};

// One simulated ad network: it fills loads, prices them, displays, clicks, rewards and closes
// shows, on a simulated clock, and delivers what happened from its own worker thread as a vendor
// SDK does. Everything random is drawn when the call is made (on the caller's thread) from one
// seeded source, so a seed and a sequence of calls always give the same events in the same order.
//
// Simulated time moves only through AdvanceTime, which returns once every event that has come due
// has been delivered: tests step it with their frames, the app from its frame loop (FollowWorld).
class SimulatedAdNetwork {
 public:
  using Sink = std::function<void(const SimulatedAdEvent&)>;

  explicit SimulatedAdNetwork(uint64_t seed);
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // Where events go (worker thread). Set before the first load.
  void SetSink(Sink sink);
  void SetView(std::shared_ptr<SimulatedAdView> view);
  void SetDefaultSettings(const SimulatedUnitSettings& settings);
  void SetUnitSettings(const std::string& unitId, const SimulatedUnitSettings& settings);

  // Starts a load unless an ad is ready. A load while one is in flight is not started: it is
  // logged as a warning and counted.
  void Load(const std::string& format, const std::string& unitId);
  // Loads asked for while the unit's load was in flight, since construction. Any thread.
  size_t overlappingLoads() const;
  bool IsReady(const std::string& format, const std::string& unitId) const;
  // Drops the unit's ready ad, as an SDK does with an ad object destroyed; a load in flight goes
  // on.
  void Discard(const std::string& format, const std::string& unitId);
  // Shows the ready ad; without one the show fails to display.
  void Show(const std::string& format, const std::string& unitId);
  // Runs `call` on the worker thread once `seconds` of simulated time have passed.
  void After(double seconds, std::function<void()> call);

  void AdvanceTime(double seconds);
  double Now() const;
  // Seconds left on the countdown of the unit's ad on screen; 0 when none is.
  double CountdownRemaining(const std::string& unitId) const;

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
    double revenue = 0;
    std::string networkName;
    std::string creativeId;
  };
  struct Scheduled {
    double due;
    uint64_t order;
    std::function<void()> run;  // on the worker, without the lock
    bool operator>(const Scheduled& other) const {
      return due != other.due ? due > other.due : order > other.order;
    }
  };

  const SimulatedUnitSettings& SettingsOf(const std::string& unitId) const;
  Unit& UnitOf(const std::string& format, const std::string& unitId);
  bool Draw(double rate);
  // Both under the lock.
  void Schedule(double delay, std::function<void()> run);
  void ScheduleEvent(double delay, SimulatedAdEvent event);
  void Deliver(const SimulatedAdEvent& event);
  void WorkerLoop();
  bool HasDueLocked() const;

  mutable std::mutex mutex_;
  size_t overlappingLoads_ = 0;
  std::condition_variable wake_;
  std::condition_variable idle_;
  engine::Random random_;
  Sink sink_;
  std::shared_ptr<SimulatedAdView> view_;
  SimulatedUnitSettings defaults_;
  std::map<std::string, SimulatedUnitSettings> settings_;
  std::map<std::string, Unit> units_;       // keyed by format + "/" + unit id
  std::map<std::string, double> closesAt_;  // unit id -> simulated time its ad on screen closes
  std::priority_queue<Scheduled, std::vector<Scheduled>, std::greater<>> queue_;
  uint64_t nextOrder_ = 0;
  uint64_t nextCreative_ = 1;
  double now_ = 0;
  bool delivering_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform
