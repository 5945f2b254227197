#pragma once

#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"
#include "tests/support/temp_folder.h"

namespace VOQ::testing {

// Puts a fresh player-preferences store in a temporary folder for the test's lifetime. Reopen()
// closes and opens the same file again, as a restart of the game would.
class TempPlayerPrefs {
 public:
  TempPlayerPrefs() { Reopen(); }
  ~TempPlayerPrefs() { engine::SetPlayerPrefs(nullptr); }
  TempPlayerPrefs(const TempPlayerPrefs&) = delete;
  TempPlayerPrefs& operator=(const TempPlayerPrefs&) = delete;

  void Reopen() {
    if (opened_) engine::PlayerPrefs().Save();
    engine::SetPlayerPrefs(nullptr);
    engine::SetPlayerPrefs(engine::Prefs::Open(folder_ / "prefs.db"));
    opened_ = true;
  }

 private:
  const test_support::TempFolder folder_{"voq-prefs"};
  bool opened_ = false;
};

}  // namespace VOQ::testing
