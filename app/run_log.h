#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/log/log.h"

namespace app {

// Where a run's messages go while it lives. Every message goes into the log file, one line
// each with the time (a message of several lines keeps them). The console gets only what a
// player needs: warnings and errors, each on one short line, and a line already shown is not
// shown again (a retried request that fails alike). Verbose: the console gets every
// message as well, as the engine prints it by default. Bulk messages (whole documents) go into
// the file only, verbose or not. Installs itself as the engine's log sinks and puts the
// previous ones back when it ends.
class RunLog {
 public:
  static constexpr std::string_view kFileName = "matchvault.log";
  // The longest console line; longer messages are cut, the file keeps them whole.
  static constexpr size_t kConsoleWidth = 160;
  // A log file this long when a run starts is kept as "<file>.1" (replacing the one kept before)
  // and the run starts a new file, so the logs of a long-played install stay bounded.
  static constexpr std::uintmax_t kKeptBytes = 4 * 1024 * 1024;

  // Appends to `file` (its folder is created), after a line marking the start of this run.
  RunLog(std::filesystem::path file, bool verbose, std::ostream& console);
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  const std::filesystem::path& file() const { return path_; }
  // False when the file could not be opened; the console still gets its lines.
  bool writing() const { return static_cast<bool>(file_); }

  // A message as one console line: "[warning] text", its line breaks and tabs turned into
  // spaces and cut to kConsoleWidth characters.
  static std::string ConsoleLine(engine::LogLevel level, std::string_view message);

 private:
  void ToFile(engine::LogLevel level, std::string_view message);
  void ToConsole(engine::LogLevel level, std::string_view message);

  std::filesystem::path path_;
  std::ofstream file_;
  std::ostream& console_;
  bool verbose_;
  std::unordered_set<size_t> shown_;  // hashes of the console lines shown so far
  engine::LogSink previousSink_;
  engine::LogSink previousBulkSink_;
};

}  // namespace app
