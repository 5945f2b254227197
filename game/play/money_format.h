#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/play/reward_config.h"

namespace game {

// Reward amounts drawn from the reward tables, and the texts the screens show for amounts.
class MoneyFormat {
 public:
  // The inline sprite tag the text renderer replaces with the currency icon.
  static constexpr std::string_view kIconTag = "<sprite=0>";

  // A reward for the player's lifetime cash total: the first tier whose `total` lies above it
  // (or is -1), else the last tier; its reward plus a uniform offset within +-difference,
  // rounded to the cash digits. An empty table pays 0 (logged).
  static double RollReward(const std::vector<RewardTier>& tiers);
  // base plus a uniform offset within +-spread, rounded to the cash digits.
  static double RollAround(double base, float spread);
  static std::string FormatWithIcon(double amount, int type);

  static double GetCashAmount();
  static std::string GetCashText();
  static std::string GetCashTextWithIcon();
};

}  // namespace game
