#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

namespace platform {

// A text file a person can read: one line per recorded call, written at once. Any thread.
class AnalyticsFileSink {
 public:
  // Appends to `file` (its folder is created); an unwritable file logs an error once and records
  // nothing.
  explicit AnalyticsFileSink(const std::filesystem::path& file);

  void WriteLine(std::string_view line);

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace platform
