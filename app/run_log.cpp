/*
 * Routes engine messages to an appended file and to the console. The constructor opens the file
 * and installs two sinks: the ordinary one calls ToFile and then ToConsole, the bulk one ToFile
 * alone. Both capture `this`, so the destructor must put the earlier sinks back before the members
 * go.
 */
#include "app/run_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <ostream>
#include <system_error>
#include <utility>

namespace app {
namespace {

// Local wall-clock time: "2026-12-30 12:02:24" with `withDate`, else "12:02:24.123".
std::string Now(bool withDate) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  if (withDate) {
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
  }
  // The remainder is the part within the second: 1700000000007 ms leaves 7, printed as ".007".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
  return text;
}

// Moves a log file grown to `keptBytes` or more aside to "<file>.1".
void KeepAsideWhenFull(const std::filesystem::path& file, std::uintmax_t keptBytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // On a first run there is no file, so `ec` is set and nothing moves. A failed rename is ignored
  // as well; the run then appends to the long file.
  if (ec || size < keptBytes) return;
  std::filesystem::path kept = file;
  kept += ".1";
  std::filesystem::rename(file, kept, ec);
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

RunLog::RunLog(std::filesystem::path file, bool verbose, std::ostream& console)
    : path_(std::move(file)), console_(console), verbose_(verbose) {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // This has to precede the open, or the stream would follow the renamed file and write into the
  // one kept aside.
  KeepAsideWhenFull(path_, kKeptBytes);
  file_.open(path_, std::ios::app);
  if (file_) file_ << "=== matchvault started " << Now(true) << " ===\n" << std::flush;
  previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
    ToFile(level, message);
    ToConsole(level, message);
  });
  previousBulkSink_ = engine::SetBulkLogSink(
      [this](engine::LogLevel level, std::string_view message) { ToFile(level, message); });
  // Logged after the sinks are in place, so ToConsole can show it while ToFile drops it.
  if (!file_) engine::LogWarning("cannot write the log file " + path_.string());
}

RunLog::~RunLog() {
  engine::SetBulkLogSink(std::move(previousBulkSink_));
  engine::SetLogSink(std::move(previousSink_));
}

std::string RunLog::ConsoleLine(engine::LogLevel level, std::string_view message) {
  std::string line = std::string("[") + engine::LogLevelName(level) + "] ";
  const size_t start = line.size();
  for (const char c : message) {
    const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
    if (space) {
      // Blanks are added only after visible text, so "\n a\t\n b" becomes "a b".
      if (line.size() > start && line.back() != ' ') line += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
      line += c;
    }
  }
  while (line.size() > start && line.back() == ' ') line.pop_back();
  // The width counts bytes after the "[level] " prefix. With a 10-byte prefix the cut starts at 10
  // + 160 - 3 = 167, and the dots bring the text back to 160.
  if (line.size() - start <= kConsoleWidth) return line;
  // Cut at a character boundary, never inside a multi-byte UTF-8 sequence.
  size_t cut = start + kConsoleWidth - 3;
  while (cut > start && IsContinuationByte(line[cut])) --cut;
  line.resize(cut);
  return line + "...";
}

void RunLog::ToFile(engine::LogLevel level, std::string_view message) {
  if (!file_) return;
  file_ << Now(false) << " [" << engine::LogLevelName(level) << "] " << message << '\n';
  // Flushed line by line, so a crash does not lose messages still held in the stream's buffer.
  file_.flush();
}

void RunLog::ToConsole(engine::LogLevel level, std::string_view message) {
  if (verbose_) {
    console_ << '[' << engine::LogLevelName(level) << "] " << message << '\n' << std::flush;
    return;
  }
  if (level < engine::LogLevel::Warning) return;
  const std::string line = ConsoleLine(level, message);
  // `second` is false when the hash was already there. Only hashes are kept, so two lines that
  // collide count as one.
  if (!shown_.insert(std::hash<std::string>{}(line)).second) return;
  console_ << line << '\n' << std::flush;
}

}  // namespace app
