#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/level_layout.h"

namespace game {

// One level of the "gameCommon" section; `levelConfig` is an encoded LevelLayout.
struct LevelEntry {
  int id = 0;
  bool isLoop = false;
  std::string levelConfig;
};

struct ComboConfig {
  double comboDuration = 0;  // seconds
};

struct RateConfig {
  int rateLevel = 0;
};

// Free counts each prop starts with, and the counts the prop buttons read.
struct PropConfig {
  int backFreeTime = 0;
  int removeFreeTime = 0;
  int shuffleFreeTime = 0;
  int backAdTime = 0;
  int removeAdTime = 0;
  int shuffleAdTime = 0;
};

// The level last drawn at random beyond the fixed list, and the id of the entry drawn for it;
// kept in the encrypted preferences under kRandomLevelKey.
struct RandomLevelRecord {
  int level = -1;
  int id = -1;
};

// The "gameCommon" section: the levels in play order, combo timing and prop counts.
class GameCommonConfig {
 public:
  static constexpr std::string_view kRandomLevelKey = "RandomLevel";

  std::vector<LevelEntry> levels;
  ComboConfig comboConfig;
  PropConfig propConfig;
  RateConfig rateConfig;
  // Rebuilt by BuildLevelLists: every entry of `levels`, and those with isLoop set.
  std::vector<LevelEntry> fixedLevelConfig;
  std::vector<LevelEntry> randomLevelConfig;

  // Called once right after the section is read.
  void BuildLevelLists();

  // The layout of level `level` (numbered from 1): the fixed list first, then a random pick
  // among the isLoop entries, remembered so that a replay of the same level number gets the same
  // layout. With no isLoop entry the pick is made among all levels. nullopt, with an error
  // logged, when there is no level at all or the chosen text does not decode.
  std::optional<LevelLayout> GetLevelLayout(int level) const;

 private:
  const LevelEntry* PickRandomEntry(int level) const;
  const std::vector<LevelEntry>& RandomPool() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelEntry, id, isLoop, levelConfig)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ComboConfig, comboDuration)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RateConfig, rateLevel)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PropConfig, backFreeTime, removeFreeTime,
                                                shuffleFreeTime, backAdTime, removeAdTime,
                                                shuffleAdTime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomLevelRecord, level, id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameCommonConfig, levels, comboConfig, propConfig,
                                                rateConfig, fixedLevelConfig, randomLevelConfig)

}  // namespace game
