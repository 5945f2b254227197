#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/data_directory.h"

namespace engine::testing {

// A fresh folder "<name>-<process id>" in the temp folder, made the data folder while it lives;
// removed, and the data folder set back to the default, when it goes.
class TempDataFolder {
 public:
  explicit TempDataFolder(std::string_view name)
      : path_(std::filesystem::temp_directory_path() /
              (std::string(name) + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    SetDataDirectory(path_);
  }
  ~TempDataFolder() {
    SetDataDirectory({});
    std::filesystem::remove_all(path_);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
