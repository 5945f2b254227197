#pragma once

#include <cstdint>

namespace game {

// Event ids of the event bus. Listeners of one id all take the parameters noted here.
inline constexpr int32_t AccountChangedEvent = 1;       // ()
inline constexpr int32_t TierCompletedEvent = 3;        // ()
inline constexpr int32_t TierFirstCompletedEvent = 4;   // ()
inline constexpr int32_t TilesClearedEvent = 3000;      // ()
inline constexpr int32_t LevelLoadStartedEvent = 3001;  // ()
// (CoinFlyLevel level, engine::Vec3 world start position, double amount)
inline constexpr int32_t CoinFlyEvent = 5000;

// How big a coin fly the currency bar plays.
enum class CoinFlyLevel : int32_t { Level1 = 1, Level2 = 2, Level3 = 3 };

}  // namespace game
