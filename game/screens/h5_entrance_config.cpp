/*
 * Draws the entrance's offer by handing its reward tiers to MoneyFormat.
 */
#include "game/screens/h5_entrance_config.h"

#include "game/play/money_format.h"

namespace game {

double H5EntranceConfig::RollEntranceReward() const {
  return MoneyFormat::RollReward(reward);
}

}  // namespace game
