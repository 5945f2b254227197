#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace e2e {

// A cash amount as the level lines print it ("1.50").
inline std::string CashText(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

// A data folder for runs of the game as a child process, which write their error output to
// "stderr.txt" in it.
class GameRunTest : public ::testing::Test {
 protected:
  // The end of what the runs wrote to their error output, for failure messages.
  std::string Stderr() const {
    std::string text;
    if (FILE* f = std::fopen((data_ / "stderr.txt").c_str(), "r")) {
      char buffer[4096];
      size_t read = 0;
      while ((read = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, read);
      std::fclose(f);
    }
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
  }

  test_support::TempFolder folder_;
  const std::filesystem::path& data_ = folder_.path();
};

}  // namespace e2e
