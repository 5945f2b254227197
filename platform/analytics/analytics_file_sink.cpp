/*
 * Appends text lines to a log file, holding a lock across the write and the flush so that lines
 * from several threads don't mix.
 */
#include "platform/analytics/analytics_file_sink.h"

#include <string>
#include <system_error>

#include "engine/log/log.h"

namespace platform {

AnalyticsFileSink::AnalyticsFileSink(const std::filesystem::path& file) {
  std::error_code ec;
  // A failure to create the folder goes into ec instead of throwing; the open below then fails.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  out_.open(file, std::ios::app);
  if (!out_) engine::LogError("AnalyticsFileSink: cannot open " + file.string());
}

void AnalyticsFileSink::WriteLine(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (!out_) return;
  out_ << line << '\n';
  out_.flush();
}

}  // namespace platform
