#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/backend_process.h"
#include "tests/support/temp_folder.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A line a person reads at a glance: short, printable, no packed document in it.
bool Readable(const std::string& line) {
  if (line.size() > 200 || line.find("H4sI") != std::string::npos) return false;
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// Three levels played as ./play.sh plays them, against the stand-in backend: the console has
// the log's name, the level lines and little else, while the log file has every SDK line and
// the packed network configuration once.
TEST(ConsoleEndToEnd, ThreeLevelsPrintAShortConsoleAndTheWholeLogGoesToTheFile) {
  const test_support::TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  const e2e::BackendProcess backend(data / "backend");
  ASSERT_TRUE(backend.url().starts_with("https://127.0.0.1:")) << backend.url();
  const std::filesystem::path override = folder.path() / "config-override.json";
  std::ofstream(override) << R"({"serverUrl": ")" << backend.url() << R"(", "statUrl": ")"
                          << backend.url()
                          << R"(", "useLocalValueConfig": true, "forceLocalValueConfig": false})";

  const std::string command =
      "MATCHVAULT_CONFIG_OVERRIDE=" + override.string() +
      " MATCHVAULT_CA_FILE=" + (data / "backend" / "backend-cert.pem").string() +
      " ASAN_OPTIONS=detect_leaks=0 " + MATCHVAULT_APP_BINARY + " --autoplay --levels 3 --data " +
      data.string() + " --screenshots " + (folder.path() / "shots").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> lines;
  char buffer[65536];
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  const int status = pclose(pipe);
  std::string console;
  for (const std::string& line : lines) console += line + "\n";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << console;

  EXPECT_LT(lines.size(), 30u) << console;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "log: " + (data / "matchvault.log").string());
  for (const std::string& line : lines) EXPECT_TRUE(Readable(line)) << line.substr(0, 300);
  EXPECT_NE(console.find("level 1 won cash "), std::string::npos) << console;
  EXPECT_NE(console.find("level 3 won cash "), std::string::npos) << console;
  EXPECT_EQ(console.find("[info]"), std::string::npos) << console;

  const std::string logged = ReadFile(data / "matchvault.log");
  EXPECT_GT(Occurrences(logged, "[info] [VOQ] "), 20u);
  EXPECT_NE(logged.find("SDK configuration: serverUrl: " + backend.url()), std::string::npos);
  // The packed network configuration (Base64 of gzip) is in the file once.
  EXPECT_EQ(Occurrences(logged, "H4sI"), 1u);
}

}  // namespace
