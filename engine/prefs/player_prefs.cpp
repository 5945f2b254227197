/*
 * Holds the process-wide store in one function-local static that opening, peeking and replacing
 * share, so it exists before first use whatever order other statics initialize in.
 */
#include "engine/prefs/prefs.h"
#include "engine/storage/data_directory.h"

namespace engine {
namespace {

std::unique_ptr<Prefs>& PlayerPrefsSlot() {
  static std::unique_ptr<Prefs> slot;
  return slot;
}

}  // namespace

Prefs& PlayerPrefs() {
  std::unique_ptr<Prefs>& slot = PlayerPrefsSlot();
  if (!slot) slot = Prefs::Open(DataDirectory() / "prefs.db");
  return *slot;
}

Prefs* OpenedPlayerPrefs() {
  return PlayerPrefsSlot().get();
}

void SetPlayerPrefs(std::unique_ptr<Prefs> prefs) {
  PlayerPrefsSlot() = std::move(prefs);
}

}  // namespace engine
