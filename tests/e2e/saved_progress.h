#pragma once

#include <filesystem>

#include "engine/prefs/prefs.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"

namespace e2e {

// What a restarted game finds in a data folder's preferences.
struct SavedProgress {
  int level = 0;
  double cash = 0;
};

inline SavedProgress ReadSavedProgress(const std::filesystem::path& data) {
  engine::SetPlayerPrefs(engine::Prefs::Open(data / "prefs.db"));
  game::CurrencyManager::Reset();
  const SavedProgress progress{game::GameData::GetLevel(), game::CurrencyManager::GetAmount(0)};
  engine::SetPlayerPrefs(nullptr);
  return progress;
}

}  // namespace e2e
