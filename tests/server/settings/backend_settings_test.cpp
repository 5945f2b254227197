#include "server/backend_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

#include "tests/support/temp_folder.h"

namespace backend {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "settings.json")
        << R"({"appKey": "file-key", "appSecret": "file-secret"})";
  }

  std::optional<BackendOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    args.insert(args.begin(), "matchvault-backend");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseBackendOptions(
        static_cast<int>(argv.size()), argv.data(),
        [this](std::string_view name) -> std::optional<std::string> {
          const auto found = environment_.find(std::string(name));
          return found == environment_.end() ? std::nullopt
                                             : std::optional<std::string>(found->second);
        },
        error);
  }

  test_support::TempFolder folder_{"backend-settings"};
  const std::filesystem::path dir_ = folder_.path();
  std::map<std::string, std::string> environment_;
};

TEST_F(SettingsTest, DefaultsAreTheSdkConfigurationsKeys) {
  const std::optional<BackendOptions> options = Parse({"--port", "0", "--data", dir_.string()});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->dataDir, dir_);
  EXPECT_EQ(options->credentials.appKey, "mv-test-app-key-0001");
  EXPECT_EQ(options->credentials.appSecret, "mv-test-app-secret-0001");
}

TEST_F(SettingsTest, CommandLineBeatsEnvironmentBeatsSettingsFile) {
  const std::string settings = (dir_ / "settings.json").string();
  std::optional<BackendOptions> options =
      Parse({"--port", "1", "--data", "d", "--settings", settings});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->credentials.appKey, "file-key");
  EXPECT_EQ(options->credentials.appSecret, "file-secret");

  environment_["MATCHVAULT_APP_SECRET"] = "env-secret";
  options = Parse({"--port", "1", "--data", "d", "--settings", settings});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->credentials.appKey, "file-key");
  EXPECT_EQ(options->credentials.appSecret, "env-secret");

  options = Parse({"--port", "1", "--data", "d", "--settings", settings, "--app-secret", "cli"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->credentials.appSecret, "cli");
}

TEST_F(SettingsTest, PayoutModeComesFromTheCommandLineThenEnvironmentThenSettingsFile) {
  EXPECT_EQ(Parse({"--port", "0", "--data", "d"})->payoutMode, PayoutMode::kPay);
  std::ofstream(dir_ / "stall.json") << R"({"payouts": "stall"})";
  const std::string settings = (dir_ / "stall.json").string();
  EXPECT_EQ(Parse({"--port", "0", "--data", "d", "--settings", settings})->payoutMode,
            PayoutMode::kStall);
  environment_["MATCHVAULT_PAYOUTS"] = "pay";
  EXPECT_EQ(Parse({"--port", "0", "--data", "d", "--settings", settings})->payoutMode,
            PayoutMode::kPay);
  const std::optional<BackendOptions> both =
      Parse({"--port", "0", "--data", "d", "--settings", settings, "--payouts", "refuse"});
  ASSERT_TRUE(both);
  EXPECT_EQ(both->payoutMode, PayoutMode::kRefuse);
  // The file's other settings still come from their own places.
  EXPECT_EQ(both->credentials.appKey, "mv-test-app-key-0001");

  std::string error;
  EXPECT_FALSE(Parse({"--port", "0", "--data", "d", "--payouts", "maybe"}, &error));
  EXPECT_NE(error.find("bad payout mode maybe"), std::string::npos) << error;
}

TEST_F(SettingsTest, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> bad = {
      {"--data", "d"},
      {"--port", "1"},
      {"--port", "70000", "--data", "d"},
      {"--port", "12ab", "--data", "d"},
      {"--port", "1", "--data"},
      {"--port", "1", "--data", "d", "--verbose", "yes"},
      {"--port", "1", "--data", "d", "--settings", "/no/such/file.json"},
  };
  for (const std::vector<std::string>& args : bad) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args.back();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace backend
