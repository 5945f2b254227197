#include "sdk/core/config_override.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/voq_config.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/support/temp_folder.h"

namespace VOQ {
namespace {

class ConfigOverrideTest : public ::testing::Test {
 protected:
  ConfigOverrideTest() {
    config_.config().serverUrl = "https://api.example.com";
    config_.config().appKey = "configured-app-key";
    config_.config().forceLocalValueConfig = true;
  }

  bool Apply(const std::string& text) {
    std::ofstream(file_) << text;
    return ConfigOverride::Apply(file_);
  }

  ScopedConfig config_;
  const test_support::TempFolder folder_{"voq-override"};
  const std::filesystem::path file_ = folder_ / "config-override.json";
};

TEST_F(ConfigOverrideTest, ReplacesWhatTheFileNamesAndKeepsTheRest) {
  ASSERT_TRUE(Apply(R"({"serverUrl": "https://127.0.0.1:4443", "forceLocalValueConfig": false})"));
  EXPECT_EQ(VOQConfig::ServerUrl(), "https://127.0.0.1:4443");
  EXPECT_EQ(VOQConfig::AppKey(), "configured-app-key");
  EXPECT_FALSE(VOQConfig::ForceLocalValueConfig());
}

TEST_F(ConfigOverrideTest, TheMaxKeyStaysReadableUnderANewServerAddress) {
  config_.config().maxAppKey =
      *EncryUtil::EncryData("plain-max-key", "https://api.example.com", EntryType::AES);
  engine::ScopedLogCapture log;
  ASSERT_TRUE(Apply(R"({"serverUrl": "https://127.0.0.1:4443"})"));
  EXPECT_EQ(VOQConfig::MaxAppKey(), "plain-max-key");
  for (const auto& [level, text] : log.messages())
    EXPECT_NE(level, engine::LogLevel::Error) << text;

  // A key the file gives is taken as it stands.
  const std::string ownKey =
      *EncryUtil::EncryData("own-max-key", "https://127.0.0.1:5555", EntryType::AES);
  ASSERT_TRUE(Apply(R"({"serverUrl": "https://127.0.0.1:5555", "maxAppKey": ")" + ownKey + "\"}"));
  EXPECT_EQ(VOQConfig::MaxAppKey(), "own-max-key");
}

TEST_F(ConfigOverrideTest, ABadFileChangesNothing) {
  for (const char* text : {"not json", "[]", R"({"serverUrl": 5})", R"({"debug": true})",
                           R"({"serverUrl": "https://x", "useLocalValueConfig": "yes"})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Apply(text));
    EXPECT_EQ(VOQConfig::ServerUrl(), "https://api.example.com");
    EXPECT_TRUE(VOQConfig::ForceLocalValueConfig());
  }
  EXPECT_FALSE(ConfigOverride::Apply(file_.string() + ".missing"));
}

}  // namespace
}  // namespace VOQ
