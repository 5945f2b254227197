#include "game/play/reward_config.h"

#include "engine/random/random.h"
#include "game/play/json_fields.h"
#include "game/play/money_format.h"
#include "sdk/core/encrypted_prefs.h"

namespace game {

double ClearReward::Roll() const {
  return MoneyFormat::RollReward(normalChestReward);
}
double CashTileReward::Roll() const {
  return MoneyFormat::RollReward(cashChestReward);
}
double WinReward::Roll() const {
  return MoneyFormat::RollReward(passLevelReward);
}
double ChestReward::Roll() const {
  return MoneyFormat::RollReward(comboChestReward);
}

ClearCountStep StepClearCount(int countAfterClear, int period) {
  if (countAfterClear < period) return {countAfterClear, false};
  if (period == 0) return {countAfterClear, true};
  if (period == -1) return {0, true};
  return {countAfterClear % period, true};
}

void to_json(nlohmann::json& j, const ChestReward& chest) {
  j = {{"comboChestReward", chest.comboChestReward},
       {"multipleValue", chest.multipleValue},
       {"videoFree", chest.videoFree},
       {"insSwitch", chest.insSwitch}};
}

void from_json(const nlohmann::json& j, ChestReward& chest) {
  ReadIfPresent(j, "comboChestReward", chest.comboChestReward);
  ReadListOrText(j, "multipleValue", "multipleValueJson", chest.multipleValue);
  ReadIfPresent(j, "videoFree", chest.videoFree);
  ReadIfPresent(j, "insSwitch", chest.insSwitch);
}

void to_json(nlohmann::json& j, const WheelConfig& wheel) {
  j = {{"wheelItemConfig", wheel.wheelItemConfig}, {"presetRewards", wheel.presetRewards}};
}

void from_json(const nlohmann::json& j, WheelConfig& wheel) {
  ReadIfPresent(j, "wheelItemConfig", wheel.wheelItemConfig);
  ReadListOrText(j, "presetRewards", "presetRewardsJson", wheel.presetRewards);
}

int WheelConfig::presetRewardsIdx() {
  return VOQ::EncryptedPrefs::GetEncryptedInt(kPresetRewardsIdxKey, 0);
}

void WheelConfig::setPresetRewardsIdx(int index) {
  VOQ::EncryptedPrefs::SetEncryptedInt(kPresetRewardsIdxKey, index);
}

int WheelConfig::NextRewardIndex() const {
  const int position = presetRewardsIdx();
  if (position >= 0 && position < static_cast<int>(presetRewards.size())) {
    setPresetRewardsIdx(position + 1);
    return presetRewards[static_cast<size_t>(position)];
  }
  int sum = 0;
  for (const WheelItemConfig& item : wheelItemConfig) sum += item.weight;
  int r = engine::SharedRandom().RangeInclusive(0, sum);
  for (size_t i = 0; i < wheelItemConfig.size(); ++i) {
    r -= wheelItemConfig[i].weight;
    if (r < 1) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace game
