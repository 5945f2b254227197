/*
 * Checks how the SDK configuration is read, overwritten, printed and used. FromJson builds a new
 * record, and InitByJson replaces the strings of an existing one. The static accessors work on the
 * installed instance, so tests of those put a ScopedConfig in place first. The last test runs the
 * packed asset through the same calls and compares it with its readable source.
 */
#include "sdk/core/voq_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/content_locator.h"
#include "engine/log/log.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/string_category.h"
#include "tests/sdk/core/scoped_config.h"

namespace VOQ {
namespace {

// Gives each string a text of its own, so a swapped, lost or wrongly masked field shows up in a
// comparison.
VOQConfig Filled() {
  VOQConfig config;
  config.serverUrl = "http://api.example.com";
  config.statUrl = "stat.example.com";
  config.appKey = "app-key-123";
  config.appSecret = "secret-value";
  config.yndAppId = "ynd-1";
  config.afDevKey = "af-dev-key";
  config.iosAppId = "ios-1";
  config.oneLinkID = "link-1";
  config.useLocalValueConfig = true;
  config.forceLocalValueConfig = true;
  config.localValueConfig = "packed";
  config.maxAppKey = "max-key-cipher";
  config.insUnitId = "ins-1";
  config.videoUnitId = "video-1";
  config.bannerUnitId = "banner-1";
  config.openUnitId = "open-1";
  config.debug = true;
  config.printLog = false;
  return config;
}

TEST(VOQConfigTest, AddressesAreForcedToHttps) {
  const struct {
    const char* stored;
    const char* expected;
  } cases[] = {
      {"api.example.com", "https://api.example.com"},
      {"http://api.example.com/v1", "https://api.example.com/v1"},
      {"https://api.example.com", "https://api.example.com"},
      {"http://a.com/?next=http://b.com", "https://a.com/?next=https://b.com"},
      {"", "https://"},
  };
  for (const auto& c : cases) {
    // Built anew for each row, so the row starts from a default record and the previous instance
    // comes back after it.
    ScopedConfig scoped;
    scoped.config().serverUrl = c.stored;
    scoped.config().statUrl = c.stored;
    EXPECT_EQ(VOQConfig::ServerUrl(), c.expected) << c.stored;
    EXPECT_EQ(VOQConfig::StatUrl(), c.expected) << c.stored;
  }
}

TEST(VOQConfigTest, FromJsonReadsTheAssetMembersAndRejectsWrongTypes) {
  std::string error;
  // The unknown member is ignored, and members missing from the text keep their defaults.
  const auto config = VOQConfig::FromJson(
      R"({"serverUrl":"s.example.com","appKey":"12345678","printLog":true,
          "useLocalValueConfig":true,"localValueConfig":"abc","unknown":1})",
      &error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->serverUrl, "s.example.com");
  EXPECT_EQ(config->appKey, "12345678");
  EXPECT_EQ(config->localValueConfig, "abc");
  EXPECT_TRUE(config->printLog);
  EXPECT_TRUE(config->useLocalValueConfig);
  EXPECT_FALSE(config->forceLocalValueConfig);
  EXPECT_FALSE(config->debug);
  EXPECT_EQ(config->appSecret, "");

  // `reason` is a fragment the error must contain: where parsing stopped, what shape was wrong, or
  // which member has the wrong type. The numeric appKey shows that numbers are not converted to
  // text.
  const struct {
    const char* json;
    const char* reason;
  } bad[] = {
      {R"({"appKey":)", "line"},
      {R"(["appKey"])", "not a JSON object"},
      {R"({"appKey":12345678})", "appKey"},
      {R"({"debug":"yes"})", "debug"},
  };
  for (const auto& c : bad) {
    // Cleared so that the previous row's message cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(VOQConfig::FromJson(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(VOQConfigTest, InitByJsonOverwritesTheThirteenStringsOnly) {
  VOQConfig config = Filled();
  // Members in another order than the record's; the switches and local copy in the text are
  // not taken.
  ASSERT_TRUE(config.InitByJson(R"({
      "openUnitId":"o2","bannerUnitId":"b2","insUnitId":"i2","videoUnitId":"v2",
      "maxAppKey":"m2","statUrl":"st2","serverUrl":"se2","oneLinkID":"l2","iosAppId":"io2",
      "afDevKey":"af2","yndAppId":"y2","appSecret":"as2","appKey":"ak2",
      "debug":false,"printLog":true,"useLocalValueConfig":false,"localValueConfig":"other"})"));

  EXPECT_EQ(config.appKey, "ak2");
  EXPECT_EQ(config.appSecret, "as2");
  EXPECT_EQ(config.yndAppId, "y2");
  EXPECT_EQ(config.afDevKey, "af2");
  EXPECT_EQ(config.iosAppId, "io2");
  EXPECT_EQ(config.oneLinkID, "l2");
  EXPECT_EQ(config.serverUrl, "se2");
  EXPECT_EQ(config.statUrl, "st2");
  EXPECT_EQ(config.maxAppKey, "m2");
  EXPECT_EQ(config.videoUnitId, "v2");
  EXPECT_EQ(config.insUnitId, "i2");
  EXPECT_EQ(config.bannerUnitId, "b2");
  EXPECT_EQ(config.openUnitId, "o2");
  // The text offers a different value for each field checked from here on, so one taken by mistake
  // would show.
  EXPECT_TRUE(config.debug);
  EXPECT_FALSE(config.printLog);
  EXPECT_TRUE(config.useLocalValueConfig);
  EXPECT_EQ(config.localValueConfig, "packed");
}

TEST(VOQConfigTest, InitByJsonWithAnEmptyObjectEmptiesTheStrings) {
  VOQConfig config = Filled();
  // A missing member empties its string and does not keep the old value, so a partial text wipes
  // whatever it leaves out.
  ASSERT_TRUE(config.InitByJson("{}"));
  for (const std::string* field :
       {&config.appKey, &config.appSecret, &config.yndAppId, &config.afDevKey, &config.iosAppId,
        &config.oneLinkID, &config.serverUrl, &config.statUrl, &config.maxAppKey,
        &config.videoUnitId, &config.insUnitId, &config.bannerUnitId, &config.openUnitId})
    EXPECT_EQ(*field, "");
  EXPECT_EQ(config.localValueConfig, "packed");
  EXPECT_TRUE(config.debug);
}

TEST(VOQConfigTest, InitByJsonRefusesBadTextAndLeavesTheRecordAsItWas) {
  // The last text is the strictest case: its appKey is valid and comes before a bad serverUrl. The
  // old appKey must survive, so nothing may be stored until the whole text has been checked.
  for (const char* json :
       {"{\"appKey\":", "not json", "[1,2]", "\"text\"", R"({"appKey":"new","serverUrl":5})"}) {
    VOQConfig config = Filled();
    EXPECT_FALSE(config.InitByJson(json)) << json;
    EXPECT_EQ(config.appKey, "app-key-123") << json;
    EXPECT_EQ(config.serverUrl, "http://api.example.com") << json;
  }
}

TEST(VOQConfigTest, ToStringMasksTheSecrets) {
  const VOQConfig config = Filled();
  // Both addresses are printed in their https form, not as stored. The spacing is exact, including
  // the first line, which has no space after its comma, and booleans are written True and False.
  EXPECT_EQ(config.ToString(),
            "serverUrl: https://api.example.com,\n"
            "statUrl: https://stat.example.com, \n"
            "appKey: app-key-123, \n"
            "appSecret: ******, \n"
            "yndAppId: ynd-1, \n"
            "afDevKey: ******, \n"
            "iosAppId: ios-1, \n"
            "oneLinkID: link-1, \n"
            "maxAppKey: ******, \n"
            "insUnitId: ins-1, \n"
            "videoUnitId: video-1, \n"
            "bannerUnitId: banner-1, \n"
            "openUnitId: open-1, \n"
            "debug: True, \n"
            "printLog: False");
}

TEST(VOQConfigTest, MaxAppKeyIsDecryptedUnderTheServerAddress) {
  ScopedConfig scoped;
  scoped.config().serverUrl = "sdk.example.com";
  // The key is encrypted under a different host and path than the configured address, yet it must
  // decrypt. The cipher key may therefore depend only on what the two addresses share, such as
  // example.com.
  scoped.config().maxAppKey =
      *EncryUtil::EncryData("max-sdk-key", "https://other.example.com/x", EntryType::AES);
  EXPECT_EQ(VOQConfig::MaxAppKey(), "max-sdk-key");

  engine::ScopedLogCapture capture;
  // Text that cannot be decrypted is returned unchanged and an error is logged, so callers get no
  // failure value to test for.
  scoped.config().maxAppKey = "plain-not-encrypted";
  EXPECT_EQ(VOQConfig::MaxAppKey(), "plain-not-encrypted");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "解密失败："));
}

// The asset the build packs from content/sdk: the readable source's values, the network
// configuration packed in, the MAX key encrypted under the server address, and set up to run
// offline from the local network configuration.
TEST(VOQConfigTest, ShippedAssetIsTheSourcePackedForOfflineUse) {
  const engine::TextFile file = engine::ContentLocator().ReadText(VOQConfig::kAssetAddress);
  ASSERT_TRUE(file.ok()) << file.error;
  std::string error;
  const auto asset = VOQConfig::FromJson(file.text, &error);
  ASSERT_TRUE(asset) << error;
  const auto source_text =
      engine::ReadWholeFile(MATCHVAULT_CONTENT_DIR "/sdk/voq_config.source.json");
  const auto network_text =
      engine::ReadWholeFile(MATCHVAULT_CONTENT_DIR "/sdk/local_network_config.json");
  // Both files must have been read before the lines below dereference them.
  ASSERT_TRUE(source_text && network_text);
  const auto source = VOQConfig::FromJson(*source_text, &error);
  ASSERT_TRUE(source) << error;

  EXPECT_GT(asset->appKey.size(), 7u);
  EXPECT_TRUE(asset->useLocalValueConfig);
  EXPECT_TRUE(asset->forceLocalValueConfig);
  EXPECT_EQ(asset->serverUrl, source->serverUrl);
  EXPECT_EQ(asset->appSecret, source->appSecret);
  EXPECT_EQ(asset->videoUnitId, source->videoUnitId);
  // Comparing parsed JSON ignores differences in spacing and member order. The flag must be the
  // one the asset was packed with.
  EXPECT_EQ(nlohmann::json::parse(StringCategory::Decompress(asset->localValueConfig, true)),
            nlohmann::json::parse(*network_text));

  // MaxAppKey() reads the installed record and decrypts under its server address, so the asset has
  // to be installed first.
  ScopedConfig scoped(*asset);
  // Needed because undecryptable text comes back unchanged: an asset holding the plain key would
  // otherwise pass the next check as well.
  EXPECT_NE(asset->maxAppKey, source->maxAppKey);
  EXPECT_EQ(VOQConfig::MaxAppKey(), source->maxAppKey);
}

}  // namespace
}  // namespace VOQ
