/*
 * Drives the static NetConfigMgr through each way a packed configuration can reach it: applied
 * directly, taken from the local copy in VOQConfig, or answered by a strategy or game-config
 * fetch. The fake sources park each callback, so a test decides when and with what an answer
 * arrives and can look at the state in between. Load results collect in the fixture, and the value
 * of one key tells which document is in force. Manager and configuration record are shared static
 * state, so a test sets its record first, then its sources, then loads. Later tests cover typed
 * reads and the local copy that ships with the build.
 */
#include "sdk/net/net_config_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "sdk/core/base64.h"
#include "sdk/core/gzip.h"
#include "sdk/net/config_records.h"
#include "tests/sdk/net/net_config_fixture.h"

namespace VOQ {
namespace {

using testing::Packed;

// The limit works as a fingerprint: 5 means this document is in force, 7 means kDocumentB, and 99
// would mean the second "ads" module had replaced the first. The bare null in the list checks that
// an entry that is no module does not spoil the rest.
const std::string kDocumentA = Packed(R"({"moduleConfigs": [
  {"name": "ads", "extraJson": {"limit": 5, "rate": "0.25", "title": "A"}},
  {"name": "ads", "extraJson": {"limit": 99}},
  {"name": "text", "extraJson": "plain words"},
  {"name": "gone", "extraJson": null},
  null
]})");
const std::string kDocumentB =
    Packed(R"({"moduleConfigs": [{"name": "ads", "extraJson": {"limit": 7}}]})");

// Strategy and game-config answers given by the test, delivered when it says so.
class FakeSources : public NetConfigMgr::Sources {
 public:
  // Nothing is answered here: the code is noted and the callback parked, so the load stays open
  // until the test calls it. Only the latest callback is kept; a second fetch would overwrite the
  // first.
  void FetchStrategy(std::string_view bizCode, NetConfigMgr::StrategyDone done) override {
    strategyCodes.emplace_back(bizCode);
    pendingStrategy = std::move(done);
  }
  void FetchGameConfig(std::string_view bizCode, NetConfigMgr::GameConfigDone done) override {
    gameConfigCodes.emplace_back(bizCode);
    pendingGameConfig = std::move(done);
  }

  // An empty list proves that the source was not asked at all, which the tests on source order
  // rely on.
  std::vector<std::string> strategyCodes;
  std::vector<std::string> gameConfigCodes;
  NetConfigMgr::StrategyDone pendingStrategy;
  NetConfigMgr::GameConfigDone pendingGameConfig;
};

OrbData Strategy(std::string vid, std::vector<OrbKeyValue> fields) {
  return {std::move(vid), "netConfig", std::move(fields)};
}

class NetConfigMgrTest : public testing::NetConfigTest {
 protected:
  // Results are appended, not overwritten, so comparing the whole vector checks both the answer
  // and that it came exactly once. The callback captures the fixture and must not run after the
  // test has ended.
  void Load() {
    NetConfigMgr::LoadNetConfig([this](bool done) { results.push_back(done); });
  }
  std::shared_ptr<FakeSources> InstallSources() {
    auto sources = std::make_shared<FakeSources>();
    NetConfigMgr::SetSources(sources);
    return sources;
  }
  // The default -1 occurs in neither document, so it can only mean that no value was found.
  int Limit() { return NetConfigMgr::GetConfigValue<int>("ads", "limit", -1); }

  std::vector<bool> results;
};

TEST_F(NetConfigMgrTest, SwitchedOffReportsFailureAndAnswersDefaults) {
  // Forced local use and a good document are both in place, leaving the first switch as the only
  // reason for the load to fail. Applying still succeeds below, so the switch governs loading and
  // reading, not decoding.
  UseConfig(false, true, kDocumentA);
  ASSERT_TRUE(NetConfigMgr::ApplyNetConfig(kDocumentA));
  Load();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(NetConfigMgr::loaded());
  EXPECT_EQ(NetConfigMgr::GetModuleJson("ads"), std::nullopt);
  EXPECT_EQ(Limit(), -1);
}

TEST_F(NetConfigMgrTest, ForcedLocalCopyAppliesWithoutFetching) {
  UseConfig(true, true, kDocumentA);
  auto sources = InstallSources();
  Load();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(sources->strategyCodes.empty());
  EXPECT_TRUE(NetConfigMgr::loaded());

  // The first module of a name wins; a string extra JSON is its own text; null ones are absent.
  EXPECT_EQ(Limit(), 5);
  EXPECT_EQ(NetConfigMgr::GetModuleJson("text"), "plain words");
  engine::ScopedLogCapture log;
  EXPECT_EQ(NetConfigMgr::GetModuleJson("gone"), std::nullopt);
}

// Empty text counts as loaded when the local copy is forced, so loaded() being true does not
// promise any modules.
TEST_F(NetConfigMgrTest, ForcedEmptyLocalCopyIsSuccessWithNoModules) {
  UseConfig(true, true, "");
  Load();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(NetConfigMgr::loaded());
  EXPECT_EQ(NetConfigMgr::GetModuleJson("ads"), std::nullopt);
}

// The packed text goes whole to the bulk log (a file), and only the first time in a start.
TEST_F(NetConfigMgrTest, PackedTextIsLoggedOncePerStartAsABulkWarning) {
  std::vector<std::pair<engine::LogLevel, std::string>> bulk;
  const engine::LogSink previous =
      engine::SetBulkLogSink([&bulk](engine::LogLevel level, std::string_view message) {
        bulk.emplace_back(level, std::string(message));
      });
  {
    const engine::ScopedLogCapture console;
    ASSERT_TRUE(NetConfigMgr::ApplyNetConfig(kDocumentA));
    ASSERT_TRUE(NetConfigMgr::ApplyNetConfig(kDocumentB));
    for (const auto& [level, message] : console.messages())
      EXPECT_EQ(message.find(kDocumentA), std::string::npos) << "the packed text left the bulk log";
  }
  NetConfigMgr::Reset();  // as a new start
  ASSERT_TRUE(NetConfigMgr::ApplyNetConfig(kDocumentB));
  engine::SetBulkLogSink(previous);
  // The second document of the first start leaves no entry. Its text shows up only after Reset,
  // which makes two entries for three applied documents.
  EXPECT_EQ(bulk,
            (std::vector<std::pair<engine::LogLevel, std::string>>{
                {engine::LogLevel::Warning, kDocumentA}, {engine::LogLevel::Warning, kDocumentB}}));
}

TEST_F(NetConfigMgrTest, BadTextKeepsThePreviousMapAndReportsFailure) {
  // Each case gets one stage further than simple garbage: Base64, gzip, JSON, then the shape of
  // the document. The fixed part of a gzip header takes 10 bytes, so cutting at 12 leaves a valid
  // start whose data breaks off.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not Base64", "%%% not base64 %%%"},
      {"Base64 of no gzip", Base64Encode("plain bytes")},
      {"truncated gzip", Base64Encode(GzipCompress(R"({"moduleConfigs": []})").substr(0, 12))},
      {"gzip of no JSON", Packed("{\"moduleConfigs\": [")},
      {"not an object", Packed(R"([{"name": "ads"}])")},
      {"modules not a list", Packed(R"({"moduleConfigs": {"name": "ads"}})")},
      {"module name not text", Packed(R"({"moduleConfigs": [{"name": 5, "extraJson": {}}]})")},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    UseConfig(true, true, text);
    // Has to follow UseConfig, which resets the manager; otherwise there would be no earlier map
    // to keep.
    ASSERT_TRUE(NetConfigMgr::ApplyNetConfig(kDocumentB));
    engine::ScopedLogCapture log;
    EXPECT_FALSE(NetConfigMgr::ApplyNetConfig(text));
    EXPECT_EQ(Limit(), 7);

    // The same bad text now goes through a load as the forced local copy. The vector is shared by
    // all cases, so the previous result must go first.
    results.clear();
    Load();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Limit(), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "keeping the previous one"));
  }
}

TEST_F(NetConfigMgrTest, SeveralMatchingStrategyPairsApplyInTurnAndCompleteOnce) {
  auto sources = InstallSources();
  std::vector<std::string> strategyIds;
  NetConfigMgr::SetStrategyIdListener([&](const std::string& vid) { strategyIds.push_back(vid); });
  Load();
  ASSERT_EQ(sources->strategyCodes, std::vector<std::string>{std::string(NetConfigMgr::kBizCode)});
  EXPECT_TRUE(results.empty()) << "completes only when the strategy answers";

  sources->pendingStrategy(
      true, {Strategy("v1", {{"other", kDocumentB}, {"netConfig", kDocumentA}, {"netConfig", ""}}),
             Strategy("v2", {{"netConfig", kDocumentB}})});
  // Several maps were applied, yet there is one completion, and v1 is reported once although two
  // of its pairs carry the matching key.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(strategyIds, (std::vector<std::string>{"v1", "v2"}));
  EXPECT_EQ(Limit(), 7) << "the last pair's map remains";
  EXPECT_TRUE(sources->gameConfigCodes.empty());
}

TEST_F(NetConfigMgrTest, GameConfigEntriesApplyWhenTheStrategyHasNone) {
  auto sources = InstallSources();
  Load();
  sources->pendingStrategy(true, {Strategy("v1", {{"other", kDocumentA}})});
  ASSERT_EQ(sources->gameConfigCodes.size(), 1u);
  EXPECT_TRUE(results.empty());

  // Only the last entry has both the matching code and some text, so the limit ends at 5 from
  // kDocumentA.
  sources->pendingGameConfig(true, {{"otherCode", kDocumentB},
                                    {"netConfig", nullptr},
                                    {"netConfig", ""},
                                    {"netConfig", kDocumentA}});
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Limit(), 5);
}

TEST_F(NetConfigMgrTest, CorruptStrategyTextFallsThroughToTheNextSource) {
  // Local use without forcing puts the local copy at the end of the chain: the strategy text fails
  // to decode, the game config reports failure, and only then does kDocumentB give 7.
  UseConfig(true, false, kDocumentB);
  auto sources = InstallSources();
  Load();
  engine::ScopedLogCapture log;
  sources->pendingStrategy(true, {Strategy("v1", {{"netConfig", "garbage"}})});
  // Stops the test if the second fetch did not happen, since the next line calls the parked
  // callback.
  ASSERT_TRUE(sources->pendingGameConfig);
  sources->pendingGameConfig(false, {});
  EXPECT_EQ(results, std::vector<bool>{true}) << "the local copy is the last source";
  EXPECT_EQ(Limit(), 7);
}

TEST_F(NetConfigMgrTest, NoSourceAnswersLeavesEverythingAtTheDefaults) {
  auto sources = InstallSources();
  Load();
  sources->pendingStrategy(false, {});
  // A successful answer with no entries counts as no answer. The local text is empty too, and
  // here, unlike in the forced case, that ends in failure.
  sources->pendingGameConfig(true, {});
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(NetConfigMgr::loaded());
  EXPECT_EQ(Limit(), -1);

  // Without services installed the local copy is tried straight away.
  NetConfigMgr::SetSources(nullptr);
  // This also resets the manager, so the 5 below can only come from the new load.
  UseConfig(true, false, kDocumentA);
  results.clear();
  Load();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Limit(), 5);
}

}  // namespace

// A record read from configuration; outside the unnamed namespace because the macro also
// defines a writer these tests never call.
namespace net_config_mgr_test {
struct Reward {
  int amount = 0;
  std::string label = "none";
};
// The generated reader fills absent members from a default Reward, but a member that is present
// and null would throw on conversion to a string. The null label in the test below therefore has
// to be dropped before this reader sees it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reward, amount, label)
}  // namespace net_config_mgr_test

namespace {

using net_config_mgr_test::Reward;

TEST_F(NetConfigMgrTest, TypedValuesOfOneKey) {
  ASSERT_TRUE(NetConfigMgr::ApplyNetConfig(Packed(R"({"moduleConfigs": [
    {"name": "m", "extraJson": {"int": 3, "big": 3000000000, "half": 2.5, "halfUp": 3.5,
      "numText": "42", "badText": "4x", "bool": true, "real": "1.25", "realNum": 0.5,
      "text": "hi", "num": 5, "obj": {"amount": 2, "label": null}, "nul": null}},
    {"name": "list", "extraJson": [1, 2]},
    {"name": "broken", "extraJson": "{not json"}
  ]})")));
  using M = NetConfigMgr;
  EXPECT_EQ(M::GetConfigValue<int>("m", "int", -1), 3);
  // 3000000000 is above the largest 32-bit int, 2147483647, and gives the default instead of a
  // wrapped or clamped number.
  EXPECT_EQ(M::GetConfigValue<int>("m", "big", -1), -1);
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Truncation would give 2 and
  // 3, rounding up 3 and 4, so both values are needed to tell them apart.
  EXPECT_EQ(M::GetConfigValue<int>("m", "half", -1), 2);
  EXPECT_EQ(M::GetConfigValue<int>("m", "halfUp", -1), 4);
  EXPECT_EQ(M::GetConfigValue<int>("m", "numText", -1), 42);
  // Numeric text must parse as a whole; the leading 4 of "4x" is not used.
  EXPECT_EQ(M::GetConfigValue<int>("m", "badText", -1), -1);
  EXPECT_EQ(M::GetConfigValue<int>("m", "bool", -1), 1);
  EXPECT_EQ(M::GetConfigValue<int>("m", "nul", -1), -1);
  EXPECT_EQ(M::GetConfigValue<int>("m", "missing", -1), -1);
  EXPECT_DOUBLE_EQ(M::GetConfigValue<double>("m", "real", -1), 1.25);
  EXPECT_FLOAT_EQ(M::GetConfigValue<float>("m", "realNum", -1), 0.5f);
  EXPECT_DOUBLE_EQ(M::GetConfigValue<double>("m", "text", -1), -1);
  EXPECT_EQ(M::GetConfigValue<std::string>("m", "text", "d"), "hi");
  EXPECT_EQ(M::GetConfigValue<std::string>("m", "num", "d"), "5");
  // Read as text, an object comes back as compact JSON with its null member kept, while the record
  // read below ignores that member.
  EXPECT_EQ(M::GetConfigValue<std::string>("m", "obj", "d"), R"({"amount":2,"label":null})");
  EXPECT_EQ(M::GetConfigValue<std::string>("nowhere", "text", "d"), "d");

  const std::optional<Reward> reward = M::GetConfigRecord<Reward>("m", "obj");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->amount, 2);
  EXPECT_EQ(reward->label, "none") << "null members are ignored";

  engine::ScopedLogCapture log;
  EXPECT_FALSE(M::GetConfigRecord<Reward>("m", "text"));  // a string is not a record
  // A module whose JSON is a list has no keys, so the read falls back to the default.
  EXPECT_EQ(M::GetConfigValue<int>("list", "int", -1), -1);
  EXPECT_EQ(M::GetConfigValue<int>("broken", "int", -1), -1);
  EXPECT_FALSE(M::GetConfigObject<Reward>("broken"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken"));
}

TEST_F(NetConfigMgrTest, ShippedLocalCopyAnswersTheGameSections) {
  // Drops the fixture's own record so that Instance() supplies the shipped one.
  VOQConfig::SetInstance(nullptr);
  const std::shared_ptr<VOQConfig> shipped = VOQConfig::Instance();
  ASSERT_TRUE(shipped) << "the packed configuration asset is missing";
  ASSERT_FALSE(shipped->localValueConfig.empty());
  // The switches are set on a copy, which leaves the shipped record as it was.
  auto config = std::make_shared<VOQConfig>(*shipped);
  config->useLocalValueConfig = true;
  config->forceLocalValueConfig = true;
  VOQConfig::SetInstance(config);

  Load();
  EXPECT_EQ(results, std::vector<bool>{true});
  for (const char* module : {"gameCommon", "gameReward", "wheel", "currency", "withdraw"}) {
    const std::optional<nlohmann::json> section =
        NetConfigMgr::GetConfigObject<nlohmann::json>(module);
    ASSERT_TRUE(section) << module;
    EXPECT_TRUE(section->is_object()) << module;
  }
  EXPECT_TRUE(NetConfigMgr::GetConfigObject<nlohmann::json>("gameCommon")->contains("levels"));
  EXPECT_TRUE(NetConfigMgr::GetConfigRecord<nlohmann::json>("h5Control", "entrance"));
}

}  // namespace
}  // namespace VOQ
