#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "tests/e2e/game_run.h"
#include "tests/e2e/saved_progress.h"
#include "tests/support/temp_folder.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output only
};

// Runs the game headless with the scripted player on `data`, as a new process.
RunResult RunGame(const std::filesystem::path& data, const std::string& arguments) {
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(MATCHVAULT_APP_BINARY) +
                              " --autoplay --data " + data.string() + " " + arguments + " 2>" +
                              (data / "stderr.txt").string();
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

struct LevelLines {
  std::string ends;  // "level <n> won|lost" of each line, in order
  std::string lastCash;
};

// The lines "level <n> won|lost cash <balance>" of a run.
LevelLines ReadLevelLines(const std::string& output) {
  static const std::regex kLine(R"((level \d+ (?:won|lost)) cash (\d+\.\d\d))");
  LevelLines lines;
  std::istringstream in(output);
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, match, kLine)) continue;
    lines.ends += match[1].str() + "\n";
    lines.lastCash = match[2];
  }
  return lines;
}

using e2e::CashText;

// What the run's "cash out <amount> requested cash <balance>" lines took from the balance.
double CashedOut(const std::string& output) {
  static const std::regex kLine(R"(cash out (\d+\.\d\d) requested cash \d+\.\d\d)");
  double total = 0;
  std::istringstream in(output);
  std::string line;
  std::smatch match;
  while (std::getline(in, line))
    if (std::regex_match(line, match, kLine)) total += std::stod(match[1]);
  return total;
}

using AutoplayEndToEnd = e2e::GameRunTest;

// A fresh player wins level 1; a careless one then reaches a loss on a later level (the first
// levels hold too few kinds of tile to lose) and skips it through a video; each restart on the
// same data folder goes on from the saved level with the cash each line showed.
TEST_F(AutoplayEndToEnd, WinLoseAndRestartKeepProgressAndCash) {
  const RunResult first = RunGame(data_, "--levels 1");
  ASSERT_EQ(first.exitCode, 0) << first.output << Stderr();
  const LevelLines firstLines = ReadLevelLines(first.output);
  EXPECT_EQ(firstLines.ends, "level 1 won\n");
  const e2e::SavedProgress afterWin = e2e::ReadSavedProgress(data_);
  EXPECT_EQ(afterWin.level, 2);
  EXPECT_GT(afterWin.cash, 0);
  EXPECT_EQ(CashText(afterWin.cash), firstLines.lastCash);

  const RunResult careless = RunGame(data_, "--play-badly --levels 3");
  ASSERT_EQ(careless.exitCode, 0) << careless.output << Stderr();
  const LevelLines carelessLines = ReadLevelLines(careless.output);
  EXPECT_EQ(carelessLines.ends, "level 2 won\nlevel 3 won\nlevel 4 lost\n");
  const e2e::SavedProgress afterLoss = e2e::ReadSavedProgress(data_);
  EXPECT_EQ(afterLoss.level, 5);  // the loss was skipped
  EXPECT_GE(afterLoss.cash, afterWin.cash);
  EXPECT_EQ(CashText(afterLoss.cash), carelessLines.lastCash);

  const RunResult restarted = RunGame(data_, "--levels 1");
  ASSERT_EQ(restarted.exitCode, 0) << restarted.output << Stderr();
  EXPECT_EQ(ReadLevelLines(restarted.output).ends, "level 5 won\n");
  const e2e::SavedProgress afterRestart = e2e::ReadSavedProgress(data_);
  EXPECT_EQ(afterRestart.level, 6);
  // Level 5 passed reaches the first cash-out tier: the scripted player cashes it out.
  EXPECT_GT(afterRestart.cash + CashedOut(restarted.output), afterLoss.cash);
}

}  // namespace
