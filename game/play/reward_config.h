#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One band of a reward table: paid while the player's lifetime cash earnings are below `total`
// (-1 = every amount), `reward` varied by up to `difference` either way.
struct RewardTier {
  double total = 0;
  double reward = 0;
  float difference = 0;
};

// Cash for cleared sets of banknote tiles, paid on every `rewardCount`-th clear.
struct ClearReward {
  std::vector<RewardTier> normalChestReward;
  int rewardCount = 0;
  double Roll() const;
};

// What one banknote clear does to the stored clear count ("RewardCount").
struct ClearCountStep {
  int storedCount = 0;  // the count to store
  bool pays = false;    // whether this clear pays a reward
};
// `countAfterClear` is the stored count plus one. The clear pays when it reaches `period`;
// the count then starts over (modulo the period). A period of 0 pays every clear and keeps
// counting, -1 pays every clear and resets the count to 0.
ClearCountStep StepClearCount(int countAfterClear, int period);

struct CashTileReward {
  std::vector<RewardTier> cashChestReward;
  int videoFree = 0;
  bool insSwitch = false;
  double Roll() const;
};

struct WinReward {
  std::vector<RewardTier> passLevelReward;
  float multiply = 0;
  int videoFree = 0;
  bool insSwitch = false;
  double Roll() const;
};

// The chest popup: its table and the multiples its pointer sweeps over. The JSON may give the
// multiples as "multipleValue" or as the JSON text "multipleValueJson".
struct ChestReward {
  std::vector<RewardTier> comboChestReward;
  std::vector<float> multipleValue;
  int videoFree = 0;
  bool insSwitch = false;
  double Roll() const;
};

struct InterstitialControl {
  int coolDown = 0;  // seconds after the last full-screen ad
  int freeTime = 0;  // interstitial chances passed over before the first one shows
};

// The "gameReward" section.
struct GameRewardConfig {
  ClearReward normalChess;
  CashTileReward cashChess;
  WinReward passLevel;
  ChestReward comboChest;
  InterstitialControl insAdControl;
};

struct WheelItemConfig {
  int id = 0;
  int weight = 0;
  int value = 0;
};

// The "wheel" section: the slots in wheel order and the slot indexes the first spins land on
// (JSON "presetRewards", or the JSON text "presetRewardsJson").
struct WheelConfig {
  static constexpr std::string_view kPresetRewardsIdxKey = "WheelPresetRewardsIdx";

  std::vector<WheelItemConfig> wheelItemConfig;
  std::vector<int> presetRewards;

  // How many preset outcomes were used; kept in the encrypted preferences.
  static int presetRewardsIdx();
  static void setPresetRewardsIdx(int index);

  // The slot the next spin lands on: the next preset outcome while any is left, then a weighted
  // draw over [0, sum of weights] in which slot 0 also takes the draw 0.
  int NextRewardIndex() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardTier, total, reward, difference)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ClearReward, normalChestReward, rewardCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CashTileReward, cashChestReward, videoFree,
                                                insSwitch)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WinReward, passLevelReward, multiply, videoFree,
                                                insSwitch)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InterstitialControl, coolDown, freeTime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WheelItemConfig, id, weight, value)
void to_json(nlohmann::json& j, const ChestReward& chest);
void from_json(const nlohmann::json& j, ChestReward& chest);
void to_json(nlohmann::json& j, const WheelConfig& wheel);
void from_json(const nlohmann::json& j, WheelConfig& wheel);
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameRewardConfig, normalChess, cashChess, passLevel,
                                                comboChest, insAdControl)

}  // namespace game
