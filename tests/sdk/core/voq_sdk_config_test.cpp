/*
 * Checks how the SDK's typed getters read module configuration: flags, numbers, texts and whole
 * records. The fixture's constructor loads one packed document with three modules, and the tests
 * then ask for keys that exist, keys that do not, and modules that do not. A getter that finds
 * nothing usable answers with the caller's default or an empty optional instead of failing. The
 * last test drops the loaded document to show the same holds when there is no configuration.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "sdk/core/voq_sdk.h"
#include "tests/sdk/net/net_config_fixture.h"

namespace VOQ {
// Records read from configuration; outside the unnamed namespace because the macro also
// defines a writer these tests never call.
namespace sdk_config_test {
struct Entrance {
  int level = 0;
  bool show = false;
};
// In this variant of the macro a member missing from the JSON keeps its value from a default-built
// Entrance, level 0 and show false, instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Entrance, level, show)
}  // namespace sdk_config_test
namespace {

using sdk_config_test::Entrance;

class VOQSDKConfigTest : public testing::NetConfigTest {
 protected:
  VOQSDKConfigTest() {
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(NetConfigMgr::ApplyNetConfig(testing::Packed(R"({"moduleConfigs": [
      {"name": "flags", "extraJson": {"one": 1, "two": 2, "minus": -1, "text": "1", "rate": 0.75,
                                      "name": "wheel"}},
      {"name": "h5Control", "extraJson": {"entrance": {"level": 3, "show": true}}},
      {"name": "gameReward", "extraJson": ""}
    ]})")));
  }
  const VOQSDK& sdk = VOQSDK::Instance();
};

TEST_F(VOQSDKConfigTest, BoolIsTrueOnlyForTheIntegerOne) {
  EXPECT_TRUE(sdk.GetBoolConfig("flags", "one"));
  EXPECT_TRUE(sdk.GetBoolConfig("flags", "text"));
  EXPECT_FALSE(sdk.GetBoolConfig("flags", "two"));
  EXPECT_FALSE(sdk.GetBoolConfig("flags", "minus"));
  EXPECT_FALSE(sdk.GetBoolConfig("flags", "missing"));
  EXPECT_FALSE(sdk.GetBoolConfig("nowhere", "one"));
}

TEST_F(VOQSDKConfigTest, TypedGettersAnswerValuesOrTheCallersDefault) {
  EXPECT_EQ(sdk.GetIntConfig("flags", "two"), 2);
  EXPECT_EQ(sdk.GetIntConfig("flags", "missing"), 0);
  EXPECT_EQ(sdk.GetIntConfig("nowhere", "two", 9), 9);
  EXPECT_DOUBLE_EQ(sdk.GetDoubleConfig("flags", "rate"), 0.75);
  // The key exists but holds the text "wheel", which is no number, so the caller's 1.5 comes back.
  EXPECT_DOUBLE_EQ(sdk.GetDoubleConfig("flags", "name", 1.5), 1.5);
  EXPECT_EQ(sdk.GetStringConfig("flags", "name"), "wheel");
  EXPECT_EQ(sdk.GetStringConfig("nowhere", "name", "fallback"), "fallback");
  EXPECT_EQ(sdk.GetExtraJson("nowhere", "{}"), "{}");
  EXPECT_EQ(sdk.GetExtraJson("h5Control"), R"({"entrance":{"level":3,"show":true}})");
}

TEST_F(VOQSDKConfigTest, RecordsFromAKeyOrTheWholeModule) {
  const std::optional<Entrance> entrance = sdk.GetObjectConfig<Entrance>("h5Control", "entrance");
  ASSERT_TRUE(entrance);
  EXPECT_EQ(entrance->level, 3);
  EXPECT_TRUE(entrance->show);
  EXPECT_FALSE(sdk.GetObjectConfig<Entrance>("h5Control", "missing"));

  const auto whole = sdk.GetExtraConfig<nlohmann::json>("h5Control");
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->contains("entrance"));
  // A module present with an empty extra JSON, or absent, gives no record.
  EXPECT_FALSE(sdk.GetExtraConfig<Entrance>("gameReward"));
  EXPECT_FALSE(sdk.GetExtraConfig<Entrance>("nowhere"));
}

TEST_F(VOQSDKConfigTest, NothingLoadedGivesDefaultsWithoutFailing) {
  // Discards what the constructor loaded, so "two", which answered 2 before, now falls to the
  // caller's 4.
  NetConfigMgr::Reset();
  EXPECT_EQ(sdk.GetIntConfig("flags", "two", 4), 4);
  EXPECT_FALSE(sdk.GetBoolConfig("flags", "one"));
  EXPECT_EQ(sdk.GetExtraJson("flags"), "");
  EXPECT_FALSE(sdk.GetExtraConfig<Entrance>("h5Control"));
}

}  // namespace
}  // namespace VOQ
