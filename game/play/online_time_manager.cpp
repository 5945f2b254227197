/*
 * Keeps a running total of seconds played, saved through GameData. Initialisation loads the stored
 * total and starts a repeating timer, whose ticks save and announce the new value.
 */
#include "game/play/online_time_manager.h"

#include <chrono>

#include "engine/log/log.h"
#include "game/play/game_data.h"
#include "sdk/core/encrypted_prefs.h"
#include "sdk/net/server_time_mgr.h"

namespace game {

void OnlineTimeManager::OnSingletonInit() {
  // Loaded before the counter starts; otherwise the first tick would save 1 over the stored total.
  totalOnlineTime_ = GameData::GetTotalOnlineTime();
  CalculateOnlineDuration();
}

void OnlineTimeManager::CalculateOnlineDuration() {
  if (!counter_)
    counter_ = std::make_unique<Timer>(
        1.0f, -1, [this] { CountSecond(); }, true);
  counter_->StartTimer();
}

void OnlineTimeManager::CountSecond() {
  ++totalOnlineTime_;
  GameData::SetTotalOnlineTime(totalOnlineTime_);
  OnlineTimeChangedEvent.Raise(totalOnlineTime_);
}

void OnlineTimeManager::OnDestroy() {
  // The timer's callback captures this object, so the timer goes before the base class teardown.
  counter_.reset();
  BehaviourSingleton<OnlineTimeManager>::OnDestroy();
}

void OnlineTimeManager::OnApplicationPause(bool /*paused*/) {
  const GameData::DateTime now = std::chrono::time_point_cast<GameData::DateTime::duration>(
      VOQ::ServerTimeMgr::GetRealDateTime());
  GameData::SetQuitDateTime(now);
  engine::LogInfo("记录离线时间：" +
                  VOQ::EncryptedPrefs::FormatDateTime(GameData::GetQuitDateTime()));
}

}  // namespace game
