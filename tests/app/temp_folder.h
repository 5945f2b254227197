/*
 * Creates an empty folder under the system's temporary directory, named after the running test and
 * process, and deletes it with the object.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace app {

// A fresh folder for one test, removed when the test ends.
class TempFolder {
 public:
  // Needs a running test: outside one, `current_test_info()` is null.
  TempFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("matchvault_app_" + std::string(test->name()) + "_" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by a killed run may already bear this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
