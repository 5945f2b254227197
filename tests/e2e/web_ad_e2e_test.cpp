// The web-ad entrance against the stand-in backend and the shipped pages: the game run as
// ./play.sh runs it, with the entrance configured to show early and once a day.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/backend_process.h"
#include "tests/e2e/game_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped content served by the backend, the entrance's configuration changed: from level
// 1, after 3 counted seconds, one tap a day.
fs::path ContentWithEarlyEntrance(const fs::path& folder) {
  const fs::path shipped = MATCHVAULT_CONTENT_DIR;
  const fs::path content = folder / "content";
  fs::create_directories(content / "sdk");
  fs::copy(shipped / "server", content / "server", fs::copy_options::recursive);
  fs::copy(shipped / "sdk/voq_config.source.json", content / "sdk/voq_config.source.json");
  fs::copy(shipped / "webads", content / "webads", fs::copy_options::recursive);
  nlohmann::json config =
      nlohmann::json::parse(ReadFile(shipped / "sdk/local_network_config.json"));
  for (nlohmann::json& module : config["moduleConfigs"]) {
    if (module["name"] != "h5Control") continue;
    nlohmann::json& entrance = module["extraJson"]["entrance"];
    entrance["beginLevel"] = 1;
    entrance["beginSeconds"] = 3;
    entrance["dailyLimit"] = 1;
  }
  std::ofstream(content / "sdk/local_network_config.json") << config.dump();
  return content;
}

class WebAdEndToEnd : public GameRunTest {
 protected:
  struct Run {
    std::vector<std::string> lines;
    int status = -1;
  };
  // `matchvault --autoplay --levels N` against `backend` on the test's data folder.
  Run Play(const BackendProcess& backend, int levels) {
    const fs::path override = folder_.path() / "config-override.json";
    std::ofstream(override) << R"({"serverUrl": ")" << backend.url() << R"(", "statUrl": ")"
                            << backend.url()
                            << R"(", "useLocalValueConfig": true, "forceLocalValueConfig": false})";
    const std::string command =
        "MATCHVAULT_CONFIG_OVERRIDE=" + override.string() +
        " MATCHVAULT_CA_FILE=" + BackendProcess::CertificateIn(backendData_).string() +
        " ASAN_OPTIONS=detect_leaks=0 " + MATCHVAULT_APP_BINARY + " --autoplay --levels " +
        std::to_string(levels) + " --data " + gameData_.string() + " 2>>" +
        (data_ / "stderr.txt").string();
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) {
      std::string line = buffer;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      run.lines.push_back(line);
    }
    run.status = pclose(pipe);
    return run;
  }
  static std::vector<std::string> WebAdLines(const Run& run) {
    std::vector<std::string> found;
    for (const std::string& line : run.lines)
      if (line.starts_with("web ad ")) found.push_back(line);
    return found;
  }

  const fs::path content_ = ContentWithEarlyEntrance(data_);
  const fs::path backendData_ = data_ / "backend";
  const fs::path gameData_ = data_ / "game";
};

TEST_F(WebAdEndToEnd, TheEntranceOpensAServedPageThatPaysOnceAndItsDailyCapHoldsAcrossARestart) {
  {
    const BackendProcess backend(backendData_, content_);
    ASSERT_TRUE(backend.url().starts_with("https://127.0.0.1:")) << backend.url();
    const Run first = Play(backend, 2);
    ASSERT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << Stderr();
    const std::vector<std::string> pages = WebAdLines(first);
    ASSERT_EQ(pages.size(), 1u) << Stderr();
    static const std::regex kPaid(R"(web ad h5_entrance closed reward (\d+\.\d\d))");
    std::smatch paid;
    ASSERT_TRUE(std::regex_match(pages[0], paid, kPaid)) << pages[0];
    EXPECT_GT(std::stod(paid[1]), 0) << "closed once its reward was earned";

    // The page came from the service, through its address in the served configuration, and
    // loaded: the page events the game's log records.
    const std::string log = ReadFile(gameData_ / "matchvault.log");
    EXPECT_NE(log.find("BigData event h5ad_open {\"ad_scene\":\"h5_entrance\",\"friendly_name\":"
                       "\"money_quiz\",\"url\":\"" +
                       backend.url() + "/webads/quiz.html\""),
              std::string::npos);
    EXPECT_NE(log.find("BigData event h5ad_page_finish"), std::string::npos);
    EXPECT_EQ(log.find("BigData event h5ad_page_error"), std::string::npos);
  }
  // A new start on the same day: the one tap of the day is spent, the entrance stays away.
  const BackendProcess backend(backendData_, content_);
  const Run second = Play(backend, 2);
  ASSERT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 0) << Stderr();
  EXPECT_TRUE(WebAdLines(second).empty()) << WebAdLines(second).front();
  EXPECT_EQ(second.lines.size() >= 2 ? second.lines[1].substr(0, 12) : "", "level 3 won ");
}

}  // namespace
}  // namespace e2e
