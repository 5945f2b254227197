#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/net/web_client.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "engine/storage/data_directory.h"
#include "platform/bootstrap/sdk_bootstrap.h"
#include "platform/firebase/firebase_stand_in.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/string_category.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/core/voq_sdk.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/net/attribution_facts.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/net_config_mgr.h"
#include "sdk/net/server_time_mgr.h"
#include "tests/engine/net/loopback_https.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/sdk/sdk_run_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backend.h"

namespace VOQ {
namespace {

constexpr const char* kAppKey = "startup-backend-key";
constexpr const char* kAppSecret = "startup-backend-secret";

// A local network configuration with one module, packed as the build ships it.
std::string PackedLocalConfig() {
  return StringCategory::Compress(
      R"({"moduleConfigs":[{"name":"gameCommon","extraJson":"{\"source\":\"local\"}"}]})", true);
}

VOQConfig ConfigFor(const std::string& url) {
  VOQConfig config;
  config.serverUrl = url;
  config.appKey = kAppKey;
  config.appSecret = kAppSecret;
  config.afDevKey = "af-dev-key";
  config.useLocalValueConfig = true;
  config.localValueConfig = PackedLocalConfig();
  config.printLog = true;
  return config;
}

// The game's start in a world with routines, on the platform stand-ins, against `url`.
class StartupRun {
 public:
  StartupRun(const std::string& url, const std::string& caFile) : config_(ConfigFor(url)) {
    engine::SetDataDirectory(dataDir_);
    platform::SdkBootstrapOptions options;
    options.caFile = caFile;
    bootstrap_ = std::make_unique<platform::SdkBootstrap>(world_, options);
  }
  ~StartupRun() {
    bootstrap_.reset();
    testing::ForgetSdkRunState();
  }

  // Starts the SDK and steps frames until the game is called back (bounded, so a lost callback
  // fails instead of hanging).
  void StartAndWait() {
    bootstrap_->Start([this](bool success, const VOQUserInfo* user) {
      ++calls;
      succeeded = success;
      userKey = user ? user->Uk : "(none)";
    });
    engine::WebClient* client = world_.Service<engine::WebClient>();
    ASSERT_NE(client, nullptr);
    for (int i = 0; i < 600 && calls == 0; ++i) {
      if (client->inFlight() > 0) client->WaitForFinished(15.0);
      world_.Tick(1.0 / 60.0);
    }
    ASSERT_EQ(calls, 1);
  }

  // Steps frames for `seconds` of game time, waiting for answers in flight as a headless run does.
  void Run(double seconds) {
    engine::WebClient* client = world_.Service<engine::WebClient>();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (client->inFlight() > 0) client->WaitForFinished(0.05);
      world_.Tick(1.0 / 60.0);
    }
  }

  int calls = 0;
  bool succeeded = false;
  std::string userKey;

 private:
  testing::TempPlayerPrefs prefs_;
  ScopedConfig config_;
  test_support::TempFolder dataFolder_{"startup-data"};
  const std::filesystem::path dataDir_ = dataFolder_.path();
  engine::World world_;
  engine::RoutineRunner runner_{world_};
  std::unique_ptr<platform::SdkBootstrap> bootstrap_;
};

int64_t CountUsers(const std::filesystem::path& database) {
  sqlite3* db = nullptr;
  int64_t count = -1;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM users", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
      count = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return count;
}

// The stand-in service on the test's content and credentials, in a fresh folder of its own.
class StartupAgainstBackend : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(backend_.Start()); }

  test_support::TestBackend backend_{kAppKey, kAppSecret, "startup-backend"};
};

TEST_F(StartupAgainstBackend, LogsInAndTheServiceHoldsTheUser) {
  {
    engine::ScopedLogCapture log;
    StartupRun run(backend_.url(), backend_.certificateFile());
    run.StartAndWait();
    EXPECT_TRUE(run.succeeded);
    EXPECT_FALSE(run.userKey.empty());
    EXPECT_FALSE(HttpYnd::Token.empty());
    EXPECT_TRUE(NetConfigMgr::loaded());
    bool userLogged = false;
    for (const auto& [level, text] : log.messages()) {
      EXPECT_EQ(text.find(HttpYnd::Token), std::string::npos) << text;
      if (text.find(VOQSDKMgr::kUserLogPrefix) == std::string::npos) continue;
      userLogged = true;
      EXPECT_EQ(text.find(run.userKey), std::string::npos) << text;
    }
    EXPECT_TRUE(userLogged);
  }
  backend_.Stop();
  EXPECT_EQ(CountUsers(backend_.dataDir() / "backend.sqlite"), 1);
}

TEST_F(StartupAgainstBackend, TheLogOfARunHoldsNoIdentifierTokenOrSecret) {
  {
    engine::ScopedLogCapture log;
    StartupRun run(backend_.url(), backend_.certificateFile());
    run.StartAndWait();
    // Events, their uploads, the push token and a generic GET whose query names the device.
    Analytics::Track("game_level_suc", {"level", 1});
    iDeviceInfo& device = VOQDeviceMgr::Instance();
    std::optional<bool> got;
    VOQSDK::Instance().HttpGet(
        {{"gaid", device.gaid()}}, "anything",
        [&](bool success, const std::string&, int, const std::string&) { got = success; });
    run.Run(35.0);
    EXPECT_TRUE(got.has_value());

    const std::vector<std::pair<std::string, std::string>> secrets = {
        {"advertising id", device.gaid()},
        {"android id", device.androidId()},
        {"OAID", device.oaid()},
        {"private id", device.privateId()},
        {"IMEI", device.imei()},
        {"login token", HttpYnd::Token},
        {"push token", platform::FirebaseStandInSettings{}.token},
        {"app secret", kAppSecret},
        {"user key", run.userKey},
    };
    size_t checked = 0;
    for (const auto& [what, secret] : secrets) {
      if (secret.size() < 6) continue;  // nothing to find (or too short to be telling)
      ++checked;
      for (const auto& [level, text] : log.messages())
        EXPECT_EQ(text.find(secret), std::string::npos) << "the " << what << " is logged: " << text;
    }
    EXPECT_GE(checked, 6u);
  }
}

TEST(StartupWithoutBackend, TheGameStillBootsFromTheLocalConfiguration) {
  // Nothing listens on port 1 of the loopback.
  StartupRun run("https://127.0.0.1:1", "");
  run.StartAndWait();
  EXPECT_FALSE(run.succeeded);
  EXPECT_EQ(run.userKey, "");
  EXPECT_TRUE(NetConfigMgr::loaded());
  EXPECT_EQ(VOQSDK::Instance().GetStringConfig("gameCommon", "source"), "local");
}

}  // namespace
}  // namespace VOQ
