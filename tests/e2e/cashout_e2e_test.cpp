#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/play/currency_manager.h"
#include "server/backend_server.h"
#include "server/backend_settings.h"
#include "server/payout_mode.h"
#include "tests/e2e/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

struct Payout {
  std::string requestId;
  double amount = 0;
};

// Every payout the stand-in backend stored, read from its database.
std::vector<Payout> StoredPayouts(const std::filesystem::path& backendData) {
  std::vector<Payout> payouts;
  sqlite3* db = nullptr;
  const std::string file = (backendData / "backend.sqlite").string();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << file;
    return payouts;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT request_id, amount FROM payouts ORDER BY id", -1, &statement,
                     nullptr);
  while (statement && sqlite3_step(statement) == SQLITE_ROW)
    payouts.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                       sqlite3_column_double(statement, 1)});
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return payouts;
}

// The cash and the lifetime cash earned a restarted game finds in a data folder.
struct SavedCash {
  double balance = 0;
  double earned = 0;
};
SavedCash ReadSavedCash(const std::filesystem::path& data) {
  engine::SetPlayerPrefs(engine::Prefs::Open(data / "prefs.db"));
  game::CurrencyManager::Reset();
  const SavedCash cash{game::CurrencyManager::GetAmount(0), game::CurrencyManager::GetTotal(0)};
  game::CurrencyManager::Reset();
  engine::SetPlayerPrefs(nullptr);
  return cash;
}

// A headless game run by its scripted player, started as its own process and read line by line.
class GameProcess {
 public:
  GameProcess(const std::filesystem::path& data, const std::string& arguments,
              const std::filesystem::path& overrideFile, const std::filesystem::path& caFile) {
    std::vector<std::string> command = {MATCHVAULT_APP_BINARY, "--headless", "--autoplay", "--data",
                                        data.string()};
    std::istringstream words(arguments);
    for (std::string word; words >> word;) command.push_back(word);
    const e2e::Spawned game =
        e2e::SpawnReadingOutput(command,
                                {{"ASAN_OPTIONS", "detect_leaks=0"},
                                 {"MATCHVAULT_CONFIG_OVERRIDE", overrideFile.string()},
                                 {"MATCHVAULT_CA_FILE", caFile.string()}},
                                data.parent_path() / (data.filename().string() + "-stderr.txt"));
    pid_ = game.pid;
    if (game.output >= 0) output_ = fdopen(game.output, "r");
  }
  ~GameProcess() {
    if (pid_ > 0) Kill();
    if (output_) fclose(output_);
  }

  // The next line of standard output, or nothing at its end.
  std::optional<std::string> NextLine() {
    if (!output_) return std::nullopt;
    char buffer[1024];
    if (!fgets(buffer, sizeof buffer, output_)) return std::nullopt;
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines_ += line + "\n";
    return line;
  }
  // Reads to the end of the output and waits for the exit; the exit code, -1 when killed.
  int Finish() {
    while (NextLine()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  const std::string& lines() const { return lines_; }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  std::string lines_;
};

// The stand-in backend in this process, on a free loopback port, serving the shipped content;
// the game is pointed at it as ./play.sh points it.
class CashOutEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { StartBackend(backend::PayoutMode::kPay); }

  // (Re)starts the service on the same data folder in `mode` and points the game at it.
  void StartBackend(backend::PayoutMode mode) {
    server_.reset();
    const std::string dataArg = backendData().string();
    const char* argv[] = {"matchvault-backend", "--port", "0", "--data", dataArg.c_str()};
    std::string error;
    std::optional<backend::BackendOptions> options = backend::ParseBackendOptions(
        5, argv, [](std::string_view) -> std::optional<std::string> { return std::nullopt; },
        &error);
    ASSERT_TRUE(options) << error;
    options->payoutMode = mode;
    server_ = std::make_unique<backend::BackendServer>(std::move(*options));
    ASSERT_TRUE(server_->Start(&error)) << error;
    std::ofstream(overrideFile())
        << R"({"serverUrl": ")" << server_->url() << R"(", "statUrl": ")" << server_->url()
        << R"(", "useLocalValueConfig": true, "forceLocalValueConfig": false})";
  }

  std::filesystem::path game() const { return folder_.path() / "game"; }
  std::filesystem::path backendData() const { return folder_.path() / "backend"; }
  std::filesystem::path overrideFile() const { return folder_.path() / "override.json"; }
  std::unique_ptr<GameProcess> Start(const std::string& arguments) {
    return std::make_unique<GameProcess>(game(), arguments, overrideFile(),
                                         server_->certificatePath());
  }

  test_support::TempFolder folder_{"cashout-e2e"};
  std::unique_ptr<backend::BackendServer> server_;
};

const std::regex kRequested(R"(cash out (\d+\.\d\d) requested cash (\d+\.\d\d))");
const std::regex kPaid(R"(cash out (\d+\.\d\d) paid)");
const std::regex kRefused(R"(cash out (\d+\.\d\d) refused)");
const std::regex kLevelCash(R"(level \d+ (?:won|lost) cash (\d+\.\d\d))");

// The balance of the run's last level end line.
double LastLevelCash(const std::string& lines) {
  double cash = -1;
  for (std::sregex_iterator it(lines.begin(), lines.end(), kLevelCash), end; it != end; ++it)
    cash = std::stod((*it)[1]);
  return cash;
}

// The first tier is reached within the first levels: the scripted player cashes it out with a
// PayPal account, the deduction is printed once saved, the backend pays it and stores it once.
TEST_F(CashOutEndToEnd, TheFirstTierIsPaidOnceAndTheBalanceAddsUp) {
  const std::unique_ptr<GameProcess> run = Start("--levels 7");
  ASSERT_EQ(run->Finish(), 0) << run->lines();
  std::smatch match;
  const std::string lines = run->lines();
  ASSERT_TRUE(std::regex_search(lines, match, kRequested)) << lines;
  EXPECT_EQ(match[1].str(), "10.00");
  EXPECT_TRUE(std::regex_search(lines, kPaid)) << lines;

  const std::vector<Payout> payouts = StoredPayouts(backendData());
  ASSERT_EQ(payouts.size(), 1u);
  EXPECT_EQ(payouts[0].amount, 10);
  const SavedCash cash = ReadSavedCash(game());
  EXPECT_NEAR(cash.balance, cash.earned - 10, 1e-6);

  // A restart finds the tier cashed out and sends nothing again.
  const std::unique_ptr<GameProcess> again = Start("--levels 1");
  ASSERT_EQ(again->Finish(), 0) << again->lines();
  EXPECT_FALSE(std::regex_search(again->lines(), kRequested)) << again->lines();
  EXPECT_EQ(StoredPayouts(backendData()).size(), 1u);
}

// Killed with SIGKILL as soon as the deduction is saved, whether or not the request has gone or
// been answered: the restart sends a payout still waiting again under its request id, and the
// backend holds exactly one payout, with the saved balance matching it.
TEST_F(CashOutEndToEnd, AKillRightAfterTheRequestLeavesOnePayoutAfterTheRestart) {
  const std::unique_ptr<GameProcess> run = Start("--levels 7");
  std::optional<std::string> line;
  while ((line = run->NextLine()) && !std::regex_match(*line, kRequested)) {
  }
  ASSERT_TRUE(line) << "no cash-out was requested:\n" << run->lines();
  run->Kill();

  const SavedCash atKill = ReadSavedCash(game());
  EXPECT_NEAR(atKill.balance, atKill.earned - 10, 1e-6) << "the deduction was saved";
  const std::unique_ptr<GameProcess> restart = Start("--levels 1");
  ASSERT_EQ(restart->Finish(), 0) << restart->lines();
  const std::vector<Payout> payouts = StoredPayouts(backendData());
  ASSERT_EQ(payouts.size(), 1u);
  EXPECT_EQ(payouts[0].amount, 10);
  const SavedCash cash = ReadSavedCash(game());
  EXPECT_NEAR(cash.balance, cash.earned - 10, 1e-6);
}

// A refusing service: the cash-out is refused, its cash is back in the balance at once (the next
// level end shows it, and the save holds it) and nothing is stored; the tier is open again, so a
// later run against a paying service cashes it out under a new request id.
TEST_F(CashOutEndToEnd, ARefusalGivesTheCashBackAndTheTierCanBeCashedOutLater) {
  StartBackend(backend::PayoutMode::kRefuse);
  const std::unique_ptr<GameProcess> refused = Start("--levels 7");
  ASSERT_EQ(refused->Finish(), 0) << refused->lines();
  const std::string lines = refused->lines();
  std::smatch requested;
  ASSERT_TRUE(std::regex_search(lines, requested, kRequested)) << lines;
  EXPECT_TRUE(std::regex_search(lines, kRefused)) << lines;
  EXPECT_TRUE(StoredPayouts(backendData()).empty());
  const SavedCash afterRefusal = ReadSavedCash(game());
  EXPECT_NEAR(afterRefusal.balance, LastLevelCash(lines), 0.005);
  EXPECT_GT(afterRefusal.balance, std::stod(requested[2]) + 9.99) << "the 10.00 came back";

  StartBackend(backend::PayoutMode::kPay);
  const std::unique_ptr<GameProcess> paid = Start("--levels 1");
  ASSERT_EQ(paid->Finish(), 0) << paid->lines();
  EXPECT_TRUE(std::regex_search(paid->lines(), kPaid)) << paid->lines();
  ASSERT_EQ(StoredPayouts(backendData()).size(), 1u);
}

// A stalling service holds the payout's answer after storing it; the game is killed with SIGKILL
// while it waits. The restart sends the same request under the same id to a paying service,
// which answers it as a repeat: one payout stored, and the balance matches it.
TEST_F(CashOutEndToEnd, AStalledPayoutKilledMidRequestIsSentAgainAndStoredOnce) {
  StartBackend(backend::PayoutMode::kStall);
  const std::unique_ptr<GameProcess> run = Start("--levels 7");
  std::optional<std::string> line;
  while ((line = run->NextLine()) && !std::regex_match(*line, kRequested)) {
  }
  ASSERT_TRUE(line) << "no cash-out was requested:\n" << run->lines();
  std::vector<Payout> stored;
  for (int i = 0; i < 100 && stored.empty(); ++i) {
    usleep(100'000);
    stored = StoredPayouts(backendData());
  }
  ASSERT_EQ(stored.size(), 1u) << "the request reached the service, which holds its answer";
  run->Kill();

  StartBackend(backend::PayoutMode::kPay);
  const std::unique_ptr<GameProcess> restart = Start("--levels 1");
  ASSERT_EQ(restart->Finish(), 0) << restart->lines();
  EXPECT_TRUE(std::regex_search(restart->lines(), kPaid)) << restart->lines();
  const std::vector<Payout> payouts = StoredPayouts(backendData());
  ASSERT_EQ(payouts.size(), 1u);
  EXPECT_EQ(payouts[0].requestId, stored[0].requestId);
  const SavedCash cash = ReadSavedCash(game());
  EXPECT_NEAR(cash.balance, cash.earned - 10, 1e-6);
}

}  // namespace
