// The game killed mid-run (SIGKILL, no chance to save) and restarted on the same data folder
// goes on from where it was: never a level back, never less cash than a printed level line
// showed, and the ad counters never lower. A SIGTERM ends it cleanly, saving as it goes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game/play/game_data.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/game_run.h"
#include "tests/e2e/saved_progress.h"

namespace {

struct LevelLine {
  int level = 0;
  bool won = false;
  std::string cash;  // as printed, two decimals
};

// `matchvault --headless --autoplay --levels 200` on a data folder, as a child process whose
// level lines are read as they come.
class Game {
 public:
  explicit Game(const std::filesystem::path& data) {
    const e2e::Spawned game =
        e2e::SpawnReadingOutput({MATCHVAULT_APP_BINARY, "--headless", "--autoplay", "--levels",
                                 "200", "--data", data.string()},
                                {{"ASAN_OPTIONS", "detect_leaks=0"}}, data / "stderr.txt");
    pid_ = game.pid;
    out_ = game.output;
  }
  ~Game() {
    if (pid_ > 0 && !reaped_) Stop(SIGKILL);
    if (out_ >= 0) close(out_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // Reads until `count` more level lines came (false when the game ended or stalled first).
  bool ReadLevelLines(size_t count) {
    const size_t wanted = lines_.size() + count;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (lines_.size() < wanted) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd ready{out_, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[4096];
      const ssize_t read = ::read(out_, buffer, sizeof buffer);
      if (read <= 0) return false;
      pending_.append(buffer, static_cast<size_t>(read));
      for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        Parse(pending_.substr(0, end));
        pending_.erase(0, end + 1);
      }
    }
    return true;
  }

  // Sends `signal` and waits for the process; answers its exit code, or -signal when killed.
  // Lines it printed before it ended and that were not read yet are read then.
  int Stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    while (ReadLevelLines(1)) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  const std::vector<LevelLine>& lines() const { return lines_; }
  // What the run's cash-outs took from the balance ("cash out 10.00 requested cash 14.03").
  double cashedOut() const { return cashedOut_; }
  // The balance the last level or cash-out line showed.
  const std::string& lastShownCash() const { return lastShownCash_; }

 private:
  void Parse(const std::string& line) {
    static const std::regex kLine(R"(level (\d+) (won|lost) cash (\d+\.\d\d))");
    static const std::regex kCashOut(R"(cash out (\d+\.\d\d) requested cash (\d+\.\d\d))");
    std::smatch match;
    if (std::regex_match(line, match, kLine)) {
      lines_.push_back({std::stoi(match[1]), match[2] == "won", match[3]});
      lastShownCash_ = match[3];
    } else if (std::regex_match(line, match, kCashOut)) {
      cashedOut_ += std::stod(match[1]);
      lastShownCash_ = match[2];
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string pending_;
  std::vector<LevelLine> lines_;
  double cashedOut_ = 0;
  std::string lastShownCash_;
};

using e2e::CashText;

// What must never go back across a kill: the level, the cash, and every ad counter.
struct Saved {
  int level = 0;
  double cash = 0;
  std::map<std::string, long long> counters;
};

Saved ReadSaved(const std::filesystem::path& data) {
  Saved saved;
  {
    const e2e::SavedProgress progress = e2e::ReadSavedProgress(data);
    saved.level = progress.level;
    saved.cash = progress.cash;
  }
  engine::SetPlayerPrefs(engine::Prefs::Open(data / "prefs.db"));
  saved.counters["TotalAdCount"] = game::GameData::GetTotalAdCount();
  saved.counters["VideoAdCount"] = game::GameData::GetVideoAdCount();
  saved.counters["InsAdCount"] = game::GameData::GetInsAdCount();
  engine::SetPlayerPrefs(nullptr);
  // The SDK's plain counters: ad shows, rewards, replacements and the throttle's shows and clicks.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((data / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT key, value FROM prefs WHERE type = 'int' AND (key LIKE 'Ad%Count%' "
                       "OR key LIKE '%_AdThrottleShows_%' OR key LIKE '%_AdThrottleClicks_%')",
                       -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW)
      saved.counters[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
          sqlite3_column_int64(rows, 1);
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return saved;
}

// What the store holds after a kill agrees with the last level line printed before it.
// The saved game backs the run's last level line, and its cash the last balance shown (a level
// line's or a cash-out's).
void ExpectBacksTheLines(const Saved& saved, const Game& game) {
  const LevelLine& line = game.lines().back();
  // A win moves on; a loss is replayed or skipped.
  EXPECT_GE(saved.level, line.level + (line.won ? 1 : 0));
  EXPECT_GE(saved.cash + 0.005, std::stod(game.lastShownCash())) << CashText(saved.cash);
}

// Nothing went back but the cash the run's cash-outs took.
void ExpectNothingWentBack(const Saved& now, const Saved& before, double cashedOut) {
  EXPECT_GE(now.level, before.level);
  EXPECT_GE(now.cash + cashedOut + 0.005, before.cash);
  for (const auto& [key, count] : before.counters) {
    const auto found = now.counters.find(key);
    ASSERT_NE(found, now.counters.end()) << key << " was lost";
    EXPECT_GE(found->second, count) << key;
  }
}

using CrashRestart = e2e::GameRunTest;

TEST_F(CrashRestart, KilledAtAnyMomentTheGameGoesOnFromWhereItWas) {
  // Each kill comes some level lines into a run and then after a pause, so that it lands on
  // the moment of a line, inside a level or before the first level ended.
  struct Kill {
    size_t lines;
    int pauseMs;
  };
  const Kill kills[] = {{2, 0}, {0, 400}, {1, 150}, {3, 0}, {1, 600}, {2, 40}};
  Saved before;
  for (const Kill& k : kills) {
    SCOPED_TRACE("kill after " + std::to_string(k.lines) + " lines and " +
                 std::to_string(k.pauseMs) + " ms");
    Game game(data_);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.ReadLevelLines(k.lines)) << Stderr();
    std::this_thread::sleep_for(std::chrono::milliseconds(k.pauseMs));
    EXPECT_EQ(game.Stop(SIGKILL), -SIGKILL);

    // A restart goes on from the saved level with the saved cash.
    if (before.level > 0 && !game.lines().empty()) {
      EXPECT_EQ(game.lines().front().level, before.level);
      EXPECT_GE(std::stod(game.lines().front().cash) + game.cashedOut() + 0.005, before.cash);
    }
    const Saved saved = ReadSaved(data_);
    if (!game.lines().empty()) ExpectBacksTheLines(saved, game);
    ExpectNothingWentBack(saved, before, game.cashedOut());
    before = saved;
  }
  EXPECT_GT(before.level, 3);
  EXPECT_GT(before.counters["AdShowCount"], 0);

  // A SIGTERM saves and quits.
  Game game(data_);
  ASSERT_TRUE(game.ReadLevelLines(1)) << Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(game.Stop(SIGTERM), 128 + SIGTERM);
  EXPECT_NE(Stderr().find("matchvault: SIGTERM received; saved and quit"), std::string::npos);
  const Saved saved = ReadSaved(data_);
  ExpectBacksTheLines(saved, game);
  ExpectNothingWentBack(saved, before, game.cashedOut());
}

}  // namespace
