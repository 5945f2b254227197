/*
 * Checks how a level number becomes a layout: which entry is picked, how its text is decoded and
 * refused, and how the sections arrive from the network configuration. Levels within the fixed
 * list play in order; later ones are drawn at random and remembered in the preferences by entry
 * id. Most selection tests use one-tile layouts whose type tells which entry was returned.
 * GameConfigSections holds shared state, so SectionsTest clears it after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/play/game_common_config.h"
#include "game/play/game_config_sections.h"
#include "sdk/core/string_category.h"
#include "sdk/net/net_config_mgr.h"
#include "tests/sdk/core/temp_prefs.h"

namespace game {
namespace {

// A one-tile layout whose tile type names the entry it came from.
std::string TaggedLayout(int tag) {
  LevelLayout layout;
  layout.pieces.push_back({{0, 0, 0}, tag, {}});
  return EncodeLevelLayout(layout);
}

// Gives -1 for a refused layout or one without exactly one tile. Tags start at 1, so -1 cannot be
// taken for an entry.
int TagOf(const std::optional<LevelLayout>& layout) {
  return layout && layout->pieces.size() == 1 ? layout->pieces[0].type : -1;
}

// Entries with ids that are not their list positions (id 100 + position), every third replayable.
GameCommonConfig MakeConfig(int count, bool anyLoop = true) {
  GameCommonConfig config;
  // Position i gets id 100 + i and tag i + 1, so the first replayable entry, i = 2, has id 102 and
  // tag 3. Keeping the three numbers apart exposes code that mixes up id, position and level.
  for (int i = 0; i < count; ++i)
    config.levels.push_back({100 + i, anyLoop && i % 3 == 2, TaggedLayout(i + 1)});
  config.BuildLevelLists();
  return config;
}

class LevelConfigTest : public ::testing::Test {
 protected:
  // Fixes the random draws, so a failing run can be repeated.
  void SetUp() override { engine::SharedRandom().Seed(7); }
  VOQ::testing::TempPlayerPrefs prefs;
};

// Both lists are rebuilt from levels on each call. The stale entry pushed below has to vanish,
// leaving nine and not ten.
TEST_F(LevelConfigTest, BuildLevelListsKeepsOrderAndReplaysOnlyLoopEntries) {
  GameCommonConfig config = MakeConfig(9);
  config.fixedLevelConfig.push_back({1, true, "stale"});  // values read from JSON are replaced
  config.BuildLevelLists();
  ASSERT_EQ(config.fixedLevelConfig.size(), 9u);
  std::vector<int> loopIds;
  for (const LevelEntry& entry : config.randomLevelConfig) loopIds.push_back(entry.id);
  EXPECT_EQ(loopIds, (std::vector<int>{102, 105, 108}));
}

TEST_F(LevelConfigTest, FixedLevelsPlayInOrderThenRandomLevelsAreRemembered) {
  const GameCommonConfig config = MakeConfig(50);
  for (int level = 1; level <= 50; ++level) EXPECT_EQ(TagOf(config.GetLevelLayout(level)), level);

  // The tags of the positions with i % 3 == 2 among 50 entries, from 3 up to 48.
  const std::set<int> loopTags = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48};
  const int first = TagOf(config.GetLevelLayout(51));
  EXPECT_TRUE(loopTags.contains(first)) << first;
  // A loss or a restart of level 51 plays the same layout, found by the entry's id (which is not
  // its position in the list).
  EXPECT_EQ(TagOf(config.GetLevelLayout(51)), first);
  // Reopening shows that the drawn level was written to storage and not just held in memory.
  prefs.Reopen();
  EXPECT_EQ(TagOf(config.GetLevelLayout(51)), first);

  // 148 levels are drawn from 16 replayable entries. More than five different ones shows that the
  // draw varies instead of repeating one entry.
  std::set<int> drawn;
  for (int level = 52; level < 200; ++level) drawn.insert(TagOf(config.GetLevelLayout(level)));
  for (int tag : drawn) EXPECT_TRUE(loopTags.contains(tag)) << "entry " << tag << " is not isLoop";
  EXPECT_GT(drawn.size(), 5u);
}

TEST_F(LevelConfigTest, ReplayOfARemovedEntryDrawsAnew) {
  const GameCommonConfig before = MakeConfig(6);
  const int first = TagOf(before.GetLevelLayout(7));
  GameCommonConfig after = MakeConfig(6);
  // The tag is one more than the position, so the drawn entry has id 100 + first - 1: for tag 3
  // that is 102. Five entries remain, so level 7 is still past the fixed list; the stored id no
  // longer matches any entry, and the other replayable one is drawn.
  std::erase_if(after.levels, [&](const LevelEntry& e) { return e.id == 100 + first - 1; });
  after.BuildLevelLists();
  const int replay = TagOf(after.GetLevelLayout(7));
  EXPECT_NE(replay, first);
  EXPECT_NE(replay, -1);
}

// When no entry is marked for replay, the draw falls back to the whole fixed list, and the choice
// is remembered in the same way.
TEST_F(LevelConfigTest, WithoutLoopEntriesTheFixedListIsReplayed) {
  const GameCommonConfig config = MakeConfig(4, /*anyLoop=*/false);
  const int tag = TagOf(config.GetLevelLayout(5));
  EXPECT_GE(tag, 1);
  EXPECT_LE(tag, 4);
  EXPECT_EQ(TagOf(config.GetLevelLayout(5)), tag);
}

TEST_F(LevelConfigTest, MissingSectionEmptyListAndBrokenTextStopTheLoadWithAnError) {
  engine::ScopedLogCapture log;
  GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_FALSE(GameConfigSections::GetLevelLayout(1));

  GameConfigSections::Set(MakeConfig(0), std::nullopt, std::nullopt);
  EXPECT_FALSE(GameConfigSections::GetLevelLayout(1));
  EXPECT_FALSE(GameConfigSections::GetLevelLayout(9));

  GameCommonConfig broken;
  broken.levels.push_back({1, true, "not base64 of gzip"});
  broken.BuildLevelLists();
  EXPECT_FALSE(broken.GetLevelLayout(1));
  // One error for the missing section, two for the empty list and one for the broken text.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

// An absent type or count in a group becomes 1, an absent z becomes 0 and absent angles are zero.
TEST(LevelLayoutTest, AbsentKeysKeepTheirDefaults) {
  const auto layout = nlohmann::json::parse(
                          R"({"random": [{}, {"type": 4, "count": 2}],
                              "pieces": [{"pos": {"x": 1.5, "y": -2}, "type": 30}]})")
                          .get<LevelLayout>();
  ASSERT_EQ(layout.random.size(), 2u);
  EXPECT_EQ(layout.random[0].type, 1);
  EXPECT_EQ(layout.random[0].count, 1);
  EXPECT_EQ(layout.random[1].count, 2);
  ASSERT_EQ(layout.pieces.size(), 1u);
  EXPECT_EQ(layout.pieces[0].pos, (engine::Vec3{1.5f, -2, 0}));
  EXPECT_EQ(layout.pieces[0].eulerAngles, (engine::Vec3{}));
  LevelLayout explicitTypes = layout;
  // The groups would deal (1 + 2) * 3 = 9 tiles to a single slot, and decoding refuses that. Plain
  // JSON conversion, as used above, does not check it.
  explicitTypes.random.clear();  // its groups would deal more tiles than it has
  const LevelLayout back = DecodeLevelLayout(EncodeLevelLayout(explicitTypes));
  EXPECT_EQ(back.pieces[0].pos, layout.pieces[0].pos);
  EXPECT_EQ(back.pieces[0].type, 30);
}

// Random groups that deal more tiles than the layout has are refused before anything is dealt,
// however large their counts; a layout that deals at most its tiles is laid out.
TEST(LevelLayoutTest, GroupsDealingMoreTilesThanTheLayoutHasAreRefused) {
  struct Case {
    std::vector<RandomPieceGroup> random;
    const char* refusal;  // empty: accepted
  };
  // Each group deals three tiles per count, and a negative count deals none instead of lowering
  // the sum: {3, 50000000} with {4, -2} gives 150000000. The sums need more than 32 bits. Twice
  // 2147483647 times 3 is 12884901882, which would wrap to -6 and pass as small enough.
  const Case cases[] = {
      {{{3, 1000000000}}, "its random groups deal 3000000000 tiles to a layout of 6"},
      {{{3, 300000000}}, "its random groups deal 900000000 tiles to a layout of 6"},
      {{{3, 50000000}, {4, -2}}, "its random groups deal 150000000 tiles to a layout of 6"},
      {{{3, 2147483647}, {5, 2147483647}}, "deal 12884901882 tiles"},
      {{{3, 1}, {4, 1}, {5, 1}}, "its random groups deal 9 tiles to a layout of 6"},
      {{{3, 2}}, ""},
      {{{3, 1}, {4, -1000000000}, {5, 0}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    LevelLayout layout;
    layout.random = c.random;
    layout.pieces.resize(6);
    SCOPED_TRACE(nlohmann::json(layout.random).dump());
    EXPECT_EQ(LevelLayoutProblem(layout).empty(), std::string(c.refusal).empty());
    // Encoding does not check the layout, so a refused one can still be written and the refusal is
    // seen on decoding.
    const std::string text = EncodeLevelLayout(layout);
    if (std::string(c.refusal).empty()) {
      EXPECT_NO_THROW(DecodeLevelLayout(text));
      continue;
    }
    try {
      DecodeLevelLayout(text);
      // Reached only when decoding did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
  }
}

// Conversion would turn these into plausible numbers: 4294967297 is 2^32 + 1 and would become type
// 1, and 2.5 would be cut to 2. They have to fail instead.
TEST(LevelLayoutTest, CountsAndTypesOutsideAnIntAreRefusedNotConverted) {
  for (const char* json :
       {R"({"random": [{"count": 1e300}]})", R"({"random": [{"count": 2.5}]})",
        R"({"random": [{"count": 18446744073709551615}]})",
        R"({"random": [{"count": -2147483649}]})", R"({"pieces": [{"type": 4294967297}]})"}) {
    SCOPED_TRACE(json);
    try {
      // Compresses raw JSON because a LevelLayout holds ints and could not carry these values
      // through EncodeLevelLayout.
      DecodeLevelLayout(VOQ::StringCategory::Compress(json, true));
      ADD_FAILURE() << "accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("not a whole number within the range of an int"),
                std::string::npos);
    }
  }
  // The lowest int itself is still accepted, one above the refused -2147483649. Being negative it
  // deals no tiles, so the single slot is enough.
  EXPECT_EQ(DecodeLevelLayout(VOQ::StringCategory::Compress(
                                  R"({"random": [{"count": -2147483648}], "pieces": [{}]})", true))
                .random[0]
                .count,
            -2147483648);
}

TEST(LevelLayoutTest, ATextInflatingBeyondTheLimitIsRefused) {
  LevelLayout layout;
  layout.pieces.resize(3);
  // Spaces between JSON tokens compress to almost nothing.
  const std::string padded = "{\"pieces\": " + nlohmann::json(layout.pieces).dump() +
                             std::string(kMaxLevelLayoutBytes, ' ') + "}";
  const std::string text = VOQ::StringCategory::Compress(padded, true);
  // The compressed text is small, so a check on its own length would let it through; the limit has
  // to apply to the inflated size. The same three tiles without the padding decode normally.
  EXPECT_LT(text.size(), 10000u);
  EXPECT_THROW(DecodeLevelLayout(text), std::length_error);
  EXPECT_NO_THROW(DecodeLevelLayout(EncodeLevelLayout(layout)));
}

// The message gives both the level played, 1, and the entry's id, 7, since the two need not agree.
TEST_F(LevelConfigTest, ARefusedLayoutStopsTheLoadNamingTheLevel) {
  LevelLayout layout;
  layout.random = {{3, 1000000000}};
  layout.pieces.resize(3);
  GameCommonConfig common;
  common.levels.push_back({7, false, EncodeLevelLayout(layout)});
  common.BuildLevelLists();
  engine::ScopedLogCapture log;
  EXPECT_FALSE(common.GetLevelLayout(1));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Level 1 (entry 7) cannot load: the layout is refused: its random "
                           "groups deal 3000000000 tiles to a layout of 3"));
}

class SectionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    VOQ::NetConfigMgr::Reset();
    GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
  }
  // Compresses the document first, the form ApplyNetConfig takes. It only stores the document; the
  // typed sections change when LoadSections is called.
  static void Apply(const nlohmann::json& document) {
    ASSERT_TRUE(
        VOQ::NetConfigMgr::ApplyNetConfig(VOQ::StringCategory::Compress(document.dump(), true)));
  }
};

TEST_F(SectionsTest, EmptyRewardSectionStaysNullAndReloadingReplacesEverything) {
  engine::ScopedLogCapture log;
  Apply({{"moduleConfigs",
          {{{"name", "gameCommon"},
            {"extraJson", {{"levels", {{{"id", 1}, {"levelConfig", TaggedLayout(1)}}}}}}},
           {{"name", "gameReward"}, {"extraJson", ""}},
           {{"name", "wheel"}, {"extraJson", {{"presetRewardsJson", "[2, 0]"}}}}}}});
  GameConfigSections::LoadSections();
  ASSERT_NE(GameConfigSections::common(), nullptr);
  EXPECT_EQ(GameConfigSections::common()->fixedLevelConfig.size(), 1u);
  EXPECT_EQ(GameConfigSections::reward(), nullptr);
  ASSERT_NE(GameConfigSections::wheel(), nullptr);
  // The preset rewards arrive as a string that itself holds a JSON array, and are parsed into a
  // vector.
  EXPECT_EQ(GameConfigSections::wheel()->presetRewards, (std::vector<int>{2, 0}));

  // The second document names only gameReward. Loading replaces rather than merges, so the common
  // and wheel sections from the first must become null again.
  Apply({{"moduleConfigs",
          {{{"name", "gameReward"}, {"extraJson", {{"normalChess", {{"rewardCount", 3}}}}}}}}});
  GameConfigSections::LoadSections();
  EXPECT_EQ(GameConfigSections::common(), nullptr);
  ASSERT_NE(GameConfigSections::reward(), nullptr);
  EXPECT_EQ(GameConfigSections::reward()->normalChess.rewardCount, 3);
  EXPECT_EQ(GameConfigSections::wheel(), nullptr);
}

// The shipped local network configuration: what a fresh install plays.
TEST_F(SectionsTest, ShippedContentHasPlayableSections) {
  // Fresh preferences keep a remembered level from another run from affecting which layouts are
  // read.
  VOQ::testing::TempPlayerPrefs prefs;
  std::ifstream in(std::string(MATCHVAULT_CONTENT_DIR) + "/sdk/local_network_config.json");
  Apply(nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {})));
  GameConfigSections::LoadSections();
  const GameCommonConfig* common = GameConfigSections::common();
  ASSERT_NE(common, nullptr);
  ASSERT_NE(GameConfigSections::reward(), nullptr);
  ASSERT_NE(GameConfigSections::wheel(), nullptr);
  EXPECT_GE(common->fixedLevelConfig.size(), 30u);
  EXPECT_GE(common->randomLevelConfig.size(), 20u);
  EXPECT_GT(common->propConfig.shuffleFreeTime, 0);
  EXPECT_LE(GameConfigSections::GetLevelLayout(1)->pieces.size(), 9u);
  EXPECT_GE(GameConfigSections::GetLevelLayout(30)->pieces.size(), 150u);
  // Decodes every fixed level, so one broken or refused layout in the shipped content fails with
  // its level number.
  for (int level = 1; level <= static_cast<int>(common->fixedLevelConfig.size()); ++level)
    EXPECT_TRUE(GameConfigSections::GetLevelLayout(level)) << level;
  EXPECT_FALSE(GameConfigSections::reward()->normalChess.normalChestReward.empty());
  EXPECT_EQ(GameConfigSections::wheel()->wheelItemConfig.size(), 7u);
}

}  // namespace
}  // namespace game
