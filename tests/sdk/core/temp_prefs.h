#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"

namespace VOQ::testing {

// Puts a fresh player-preferences store in a temporary folder for the test's lifetime. Reopen()
// closes and opens the same file again, as a restart of the game would.
class TempPlayerPrefs {
 public:
  TempPlayerPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voq-prefs-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    Reopen();
  }
  ~TempPlayerPrefs() {
    engine::SetPlayerPrefs(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  TempPlayerPrefs(const TempPlayerPrefs&) = delete;
  TempPlayerPrefs& operator=(const TempPlayerPrefs&) = delete;

  void Reopen() {
    if (opened_) engine::PlayerPrefs().Save();
    engine::SetPlayerPrefs(nullptr);
    engine::SetPlayerPrefs(engine::Prefs::Open(folder_ / "prefs.db"));
    opened_ = true;
  }

 private:
  std::filesystem::path folder_;
  bool opened_ = false;
};

}  // namespace VOQ::testing
