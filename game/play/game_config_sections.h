#pragma once

#include <optional>

#include "game/play/game_common_config.h"
#include "game/play/level_layout.h"
#include "game/play/reward_config.h"

namespace game {

// The three game sections read once at boot from the remote configuration: "gameCommon"
// (levels, combo, props), "gameReward" and "wheel". Each is null until LoadSections ran or when
// its module is missing. Main thread.
class GameConfigSections {
 public:
  static constexpr std::string_view kCommonModule = "gameCommon";
  static constexpr std::string_view kRewardModule = "gameReward";
  static constexpr std::string_view kWheelModule = "wheel";

  // Reads (or reads again) all three sections and builds the common section's level lists.
  static void LoadSections();

  static const GameCommonConfig* common();
  static const GameRewardConfig* reward();
  static const WheelConfig* wheel();

  // The layout of a level; nullopt, with an error logged, when "gameCommon" is missing or the
  // level cannot be loaded: the level load stops there.
  static std::optional<LevelLayout> GetLevelLayout(int level);

  // Installs sections directly (tests) or forgets them (nullopt).
  static void Set(std::optional<GameCommonConfig> common, std::optional<GameRewardConfig> reward,
                  std::optional<WheelConfig> wheel);
};

}  // namespace game
