#pragma once

#include <filesystem>
#include <string_view>

#include "engine/storage/data_directory.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {

// A fresh temp folder (see test_support::TempFolder), made the data folder while it lives;
// removed, and the data folder set back to the default, when it goes.
class TempDataFolder {
 public:
  explicit TempDataFolder(std::string_view name) : folder_(name) {
    SetDataDirectory(folder_.path());
  }
  ~TempDataFolder() { SetDataDirectory({}); }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  test_support::TempFolder folder_;
};

}  // namespace engine::testing
