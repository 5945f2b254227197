#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/play/reward_config.h"

namespace game {

// The web-ad entrance's timing, daily cap and offered amounts: the remote game configuration
// "h5Control" / "entrance". Missing members keep their zero values.
struct H5EntranceConfig {
  // The entrance counts only while the current level is at least this.
  int beginLevel = 0;
  // Counted seconds before the first appearance, and between later ones.
  int beginSeconds = 0;
  int interval = 0;
  // The button shows only while today's entrance taps are below this.
  int dailyLimit = 0;
  std::vector<RewardTier> reward;

  // An amount drawn from `reward` for the player's lifetime cash.
  double RollEntranceReward() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(H5EntranceConfig, beginLevel, beginSeconds,
                                                interval, dailyLimit, reward)

}  // namespace game
