#pragma once

#include <memory>

#include "game/ui/behaviour_singleton.h"
#include "game/ui/timer.h"
#include "sdk/core/multicast_event.h"

namespace game {

// Counts the seconds the game has run, summed over every run and kept as "TotalOnlineTime", and
// notes the server time as "QuitDateTime" whenever the app is paused or resumed. Counting starts
// when the singleton is first made and follows the game's scaled time. Main thread; the two
// events may be subscribed from any thread.
class OnlineTimeManager : public BehaviourSingleton<OnlineTimeManager> {
 public:
  // Raised after each counted second with the new total.
  VOQ::MulticastEvent<int> OnlineTimeChangedEvent;
  // For an offline reward; nothing in the game raises it.
  VOQ::MulticastEvent<> ReceiveOffLineRewardEvent;

  int TotalOnlineTime() const { return totalOnlineTime_; }

  // Starts the one-second counter; nothing when it already runs.
  void CalculateOnlineDuration();

  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonInit() override;
  // Stops counting before the object goes.
  void OnDestroy() override;

 private:
  void CountSecond();

  int totalOnlineTime_ = 0;
  std::unique_ptr<Timer> counter_;
};

}  // namespace game
