/*
 * Each test builds a `RunLog` on a temporary file and a string stream standing for the console,
 * logs through the engine's global functions, then compares the two outputs. A `RunLog` takes over
 * the log sinks while it lives, so its scope decides which messages it receives. Covered are
 * console filtering, appending, setting a full file aside, an unwritable path and the shortening
 * of console lines.
 */
#include "app/run_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

using test_support::TempFolder;

// Returns the whole file, or an empty string when it cannot be opened, so a missing log shows up
// as text not found.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What each kind of message leaves on the console, plain and verbose; the file has them all.
// Plain, a repeated line is shown once.
TEST(RunLogTest, ConsoleKeepsWarningsAndErrorsOnOneLineAndTheFileKeepsEverything) {
  const TempFolder folder;
  // The test does not create the "data" folder; `RunLog` has to do that before it can open the
  // file.
  const std::filesystem::path file = folder.path() / "data" / "matchvault.log";
  const std::string document(20000, 'Q');
  const struct {
    bool verbose;
    std::string console;
  } cases[] = {
      {false, "[warning] tray full: 7 tiles\n[error] no level 9\n"},
      {true,
       "[info] SDK configuration:\nserverUrl: x\n[warning] tray full:\n\t7 tiles\n"
       "[error] no level 9\n[error] no level 9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verbose ? "verbose" : "plain");
    // Gives each case a log of its own, so text from the plain run cannot satisfy the verbose
    // checks. On the first pass there is no file, and `remove` just returns false.
    std::filesystem::remove(file);
    std::ostringstream console;
    {
      // The inner scope ends the log before its file is read, so everything written has reached
      // the file and the sinks are handed back.
      const RunLog log(file, c.verbose, console);
      ASSERT_TRUE(log.writing());
      engine::LogInfo("SDK configuration:\nserverUrl: x");
      engine::LogWarning("tray full:\n\t7 tiles");
      engine::LogBulk(engine::LogLevel::Warning, document);
      engine::LogError("no level 9");
      engine::LogError("no level 9");  // shown once unless verbose
    }
    // The comparison is exact, so it also proves what is absent: the bulk document in both modes,
    // and the info message in plain mode.
    EXPECT_EQ(console.str(), c.console);
    const std::string logged = ReadFile(file);
    EXPECT_TRUE(logged.starts_with("=== matchvault started ")) << logged.substr(0, 80);
    for (const std::string& expected :
         {std::string("[info] SDK configuration:\nserverUrl: x\n"),
          std::string("[warning] tray full:\n\t7 tiles\n"), "[warning] " + document + "\n",
          std::string("[error] no level 9\n")})
      EXPECT_NE(logged.find(expected), std::string::npos) << expected.substr(0, 40);
  }
}

TEST(RunLogTest, LaterRunsAppendAndTheSinksAreRestored) {
  const TempFolder folder;
  const std::filesystem::path file = folder.path() / "matchvault.log";
  std::ostringstream console;
  // Each pass opens and closes its own log on the same path, like two runs of the program.
  for (const char* message : {"first run", "second run"}) {
    const RunLog log(file, false, console);
    engine::LogInfo(message);
  }
  const std::string logged = ReadFile(file);
  EXPECT_LT(logged.find("first run"), logged.find("second run"));
  // Created once both logs are gone: the message must arrive here and must not reach the file.
  const engine::ScopedLogCapture after;
  engine::LogInfo("after the runs");
  EXPECT_TRUE(after.Contains(engine::LogLevel::Info, "after the runs"));
  EXPECT_EQ(ReadFile(file).find("after the runs"), std::string::npos);
}

TEST(RunLogTest, AFullLogIsKeptAsideOnceAndTheRunStartsANewOne) {
  const TempFolder folder;
  const std::filesystem::path file = folder.path() / "matchvault.log";
  const std::filesystem::path kept = folder.path() / "matchvault.log.1";
  std::ostringstream console;
  {
    std::ofstream(kept) << "older";
    // Exactly `kKeptBytes` already counts as full. The unnamed streams close at the end of their
    // statements, so the bytes are on disk before `RunLog` looks at the size.
    std::ofstream(file) << std::string(RunLog::kKeptBytes, 'x');
    const RunLog log(file, false, console);
    engine::LogInfo("after the full one");
  }
  // The size matches the full log alone, so the five bytes of "older" were replaced, not added to.
  EXPECT_EQ(std::filesystem::file_size(kept), RunLog::kKeptBytes);
  const std::string fresh = ReadFile(file);
  // `rfind` with position 0 can match only at the very start, so the new file opens with the
  // header and holds none of the old bytes before it.
  EXPECT_EQ(fresh.rfind("=== matchvault started ", 0), 0u) << fresh.substr(0, 40);
  EXPECT_NE(fresh.find("after the full one"), std::string::npos);
  {
    const RunLog log(file, false, console);  // far from full: appended to
    engine::LogInfo("next run");
  }
  EXPECT_EQ(std::filesystem::file_size(kept), RunLog::kKeptBytes);
  EXPECT_LT(ReadFile(file).find("after the full one"), ReadFile(file).find("next run"));
}

TEST(RunLogTest, AnUnwritableFileLeavesTheConsoleWorking) {
  const TempFolder folder;
  std::ostringstream console;
  const RunLog log(folder.path(), false, console);  // a folder cannot be opened as a file
  EXPECT_FALSE(log.writing());
  engine::LogError("still shown");
  EXPECT_EQ(console.str(), "[warning] cannot write the log file " + folder.path().string() +
                               "\n[error] still shown\n");
}

TEST(RunLogTest, LongConsoleLinesAreCutBetweenCharacters) {
  // The Chinese text makes the line too long, and cutting inside a character would leave broken
  // UTF-8. The result keeps `kConsoleWidth - 4` letters plus three dots, one byte under the width,
  // not counting the level prefix.
  const std::string wide = std::string(RunLog::kConsoleWidth - 4, 'x') + "初始化成功";
  const std::string line = RunLog::ConsoleLine(engine::LogLevel::Error, wide);
  // "初" is three bytes: it does not fit before the cut, so the cut falls in front of it.
  EXPECT_EQ(line, "[error] " + std::string(RunLog::kConsoleWidth - 4, 'x') + "...");
  // Runs of spaces, line breaks and control characters shrink to one space, and those at either
  // end vanish.
  EXPECT_EQ(RunLog::ConsoleLine(engine::LogLevel::Warning, "  a\r\n\tb \x01 "), "[warning] a b");
}

}  // namespace
}  // namespace app
