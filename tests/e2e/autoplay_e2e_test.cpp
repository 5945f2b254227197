#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"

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

// The lines "level <n> won|lost" of a run, in order.
std::string LevelLines(const std::string& output) {
  std::string lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    if (line.starts_with("level ")) lines += line + "\n";
    start = end + 1;
  }
  return lines;
}

struct Progress {
  int level = 0;
  double cash = 0;
};

// What a restarted game finds in the data folder's preferences.
Progress ReadProgress(const std::filesystem::path& data) {
  engine::SetPlayerPrefs(engine::Prefs::Open(data / "prefs.db"));
  game::CurrencyManager::Reset();
  const Progress progress{game::GameData::GetLevel(), game::CurrencyManager::GetAmount(0)};
  engine::SetPlayerPrefs(nullptr);
  return progress;
}

class AutoplayEndToEnd : public ::testing::Test {
 protected:
  AutoplayEndToEnd()
      : data_(std::filesystem::temp_directory_path() /
              ("matchvault_e2e_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
  }
  ~AutoplayEndToEnd() override { std::filesystem::remove_all(data_); }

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

  std::filesystem::path data_;
};

// A fresh player wins level 1; a careless one then reaches a loss on a later level (the first
// levels hold too few kinds of tile to lose); each restart on the same data folder goes on from
// the saved level with the cash already earned.
TEST_F(AutoplayEndToEnd, WinLoseAndRestartKeepProgressAndCash) {
  const RunResult first = RunGame(data_, "--levels 1");
  ASSERT_EQ(first.exitCode, 0) << first.output << Stderr();
  EXPECT_EQ(LevelLines(first.output), "level 1 won\n");
  const Progress afterWin = ReadProgress(data_);
  EXPECT_EQ(afterWin.level, 2);
  EXPECT_GT(afterWin.cash, 0);

  const RunResult careless = RunGame(data_, "--play-badly --levels 3");
  ASSERT_EQ(careless.exitCode, 0) << careless.output << Stderr();
  EXPECT_EQ(LevelLines(careless.output), "level 2 won\nlevel 3 won\nlevel 4 lost\n");
  const Progress afterLoss = ReadProgress(data_);
  EXPECT_EQ(afterLoss.level, 4);  // a loss replays its level
  EXPECT_GE(afterLoss.cash, afterWin.cash);

  const RunResult restarted = RunGame(data_, "--levels 1");
  ASSERT_EQ(restarted.exitCode, 0) << restarted.output << Stderr();
  EXPECT_EQ(LevelLines(restarted.output), "level 4 won\n");
  const Progress afterRestart = ReadProgress(data_);
  EXPECT_EQ(afterRestart.level, 5);
  EXPECT_GE(afterRestart.cash, afterLoss.cash);
}

}  // namespace
