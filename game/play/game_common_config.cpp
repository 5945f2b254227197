#include "game/play/game_common_config.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "game/play/list_util.h"
#include "sdk/core/encrypted_prefs.h"

namespace game {

void GameCommonConfig::BuildLevelLists() {
  fixedLevelConfig.clear();
  randomLevelConfig.clear();
  for (const LevelEntry& entry : levels) {
    fixedLevelConfig.push_back(entry);
    if (entry.isLoop) randomLevelConfig.push_back(entry);
  }
}

const std::vector<LevelEntry>& GameCommonConfig::RandomPool() const {
  // Without replayable levels the whole list is replayed rather than leaving the player stuck.
  return randomLevelConfig.empty() ? fixedLevelConfig : randomLevelConfig;
}

const LevelEntry* GameCommonConfig::PickRandomEntry(int level) const {
  const std::vector<LevelEntry>& pool = RandomPool();
  const RandomLevelRecord stored =
      VOQ::EncryptedPrefs::GetObject(kRandomLevelKey, RandomLevelRecord{});
  // A replay of the same level number gets the entry drawn for it, found by its id; an id the
  // configuration no longer has is drawn anew.
  if (stored.level == level) {
    for (const LevelEntry& entry : pool)
      if (entry.id == stored.id) return &entry;
  }
  const LevelEntry& entry = ListUtil::RandomItem(&pool);
  VOQ::EncryptedPrefs::SetObject(kRandomLevelKey, RandomLevelRecord{level, entry.id});
  return &entry;
}

std::optional<LevelLayout> GameCommonConfig::GetLevelLayout(int level) const {
  if (fixedLevelConfig.empty()) {
    engine::LogError("Level " + std::to_string(level) +
                     " cannot load: the \"gameCommon\" section has no levels");
    return std::nullopt;
  }
  // Level numbers start at 1; a lower number plays the first level.
  const LevelEntry* entry = level <= static_cast<int>(fixedLevelConfig.size())
                                ? &fixedLevelConfig[static_cast<size_t>(std::max(level, 1) - 1)]
                                : PickRandomEntry(level);
  try {
    return DecodeLevelLayout(entry->levelConfig);
  } catch (const std::exception& e) {
    engine::LogError("Level " + std::to_string(level) + " (entry " + std::to_string(entry->id) +
                     ") cannot load: " + e.what());
    return std::nullopt;
  }
}

}  // namespace game
