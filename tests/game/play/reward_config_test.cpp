/*
 * Checks the reward configuration and list helpers: when a clear pays, how records are read from
 * JSON, which wheel slot comes next, and the swap, draw and shuffle of lists. StepClearCount is
 * driven as a loop in which each stored count feeds the next clear. The wheel tests use temporary
 * preferences, because the position in the preset outcomes is kept there, and a fixed seed for the
 * random draws.
 */
#include "game/play/reward_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/random/random.h"
#include "game/play/list_util.h"
#include "tests/sdk/core/temp_prefs.h"

namespace game {
namespace {

TEST(ClearCountTest, PeriodsPayAndResetAsConfigured) {
  struct Case {
    int period;
    std::vector<int> stored;  // "RewardCount" after clears 1, 2, 3, ...
    std::vector<bool> pays;
  };
  // With period 3 the third clear pays and stores 0, so the cycle starts over. Periods 0, -1 and 1
  // pay at each clear and differ in what is stored: 0 lets the count grow, the other two keep it
  // at 0.
  for (const Case& c : {Case{3, {1, 2, 0, 1, 2, 0}, {false, false, true, false, false, true}},
                        Case{0, {1, 2, 3, 4}, {true, true, true, true}},
                        Case{-1, {0, 0, 0}, {true, true, true}}, Case{1, {0, 0}, {true, true}}}) {
    int count = 0;
    for (size_t i = 0; i < c.stored.size(); ++i) {
      // The step takes the count with the new clear already added, so the first call passes 1.
      const ClearCountStep step = StepClearCount(count + 1, c.period);
      count = step.storedCount;
      EXPECT_EQ(count, c.stored[i]) << "period " << c.period << " clear " << i + 1;
      EXPECT_EQ(step.pays, c.pays[i]) << "period " << c.period << " clear " << i + 1;
    }
  }
}

TEST(RewardRecordsTest, MultiplesMayArriveAsJsonText) {
  // The list arrives as a text that itself contains JSON, so it is parsed a second time to fill
  // multipleValue.
  const auto chest =
      nlohmann::json::parse(R"({"multipleValueJson": "[1.5, 2, 3]", "videoFree": 2})")
          .get<ChestReward>();
  EXPECT_EQ(chest.multipleValue, (std::vector<float>{1.5f, 2, 3}));
  EXPECT_EQ(chest.videoFree, 2);
  const auto reward =
      nlohmann::json::parse(R"({"passLevel": {"multiply": 3}, "insAdControl": {"coolDown": 60}})")
          .get<GameRewardConfig>();
  EXPECT_FLOAT_EQ(reward.passLevel.multiply, 3);
  EXPECT_EQ(reward.insAdControl.coolDown, 60);
  // A section absent from the JSON keeps its defaults instead of failing the read.
  EXPECT_EQ(reward.normalChess.rewardCount, 0);
}

class WheelTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SharedRandom().Seed(11); }
  VOQ::testing::TempPlayerPrefs prefs;
};

TEST_F(WheelTest, PresetOutcomesComeFirstAndTheirPositionIsKept) {
  WheelConfig wheel;
  // The middle number is the weight, so slot 2 is the one slot here with any.
  wheel.wheelItemConfig = {{1, 0, 5}, {2, 0, 10}, {3, 7, 20}};
  wheel.presetRewards = {2, 0};
  EXPECT_EQ(wheel.NextRewardIndex(), 2);
  prefs.Reopen();
  // The second preset follows the first even after the reopen, so the position came from the
  // store.
  EXPECT_EQ(wheel.NextRewardIndex(), 0);
  // The position is static and not part of this wheel object; 2 means both presets are used up.
  EXPECT_EQ(WheelConfig::presetRewardsIdx(), 2);
  for (int i = 0; i < 20; ++i) EXPECT_NE(wheel.NextRewardIndex(), 1);  // weight 0 never lands
  // Weighted draws after the presets leave the position where it was.
  EXPECT_EQ(WheelConfig::presetRewardsIdx(), 2);
}

TEST_F(WheelTest, WeightedDrawGivesSlotZeroTheExtraOutcome) {
  WheelConfig wheel;
  wheel.wheelItemConfig = {{1, 0, 5}, {2, 5, 10}};
  int zeros = 0;
  for (int i = 0; i < 6000; ++i) zeros += wheel.NextRewardIndex() == 0 ? 1 : 0;
  // The weights add up to 5, but slot 0 gets one outcome on top despite its weight of 0: 1 of 6,
  // or about 1000 of 6000. The margin of 150 is around five standard deviations.
  EXPECT_NEAR(zeros, 1000, 150);  // one chance in six
  // A wheel without slots answers 0, so a caller cannot take the index as proof that a slot
  // exists.
  EXPECT_EQ(WheelConfig{}.NextRewardIndex(), 0);
}

TEST(ListUtilTest, SwapChecksItsArguments) {
  std::vector<int> one{1};
  std::vector<int> three{1, 2, 3};
  struct Case {
    std::vector<int>* list;
    int first, second;
    const char* message;
  };
  // The size is checked too: a single-element list is refused although index 0 exists in it. Index
  // 3 is one past the end of three elements.
  for (const Case& c : {Case{nullptr, 0, 1, "list"},
                        Case{&one, 0, 0, "List count should be at least 2 for a swap."},
                        Case{&three, -1, 0, "FirstIndex cannot be negative or out of range."},
                        Case{&three, 3, 0, "FirstIndex cannot be negative or out of range."},
                        Case{&three, 0, 3, "SecondIndex cannot be negative or out of range."}}) {
    try {
      ListUtil::Swap(c.list, c.first, c.second);
      // Reached when Swap returns normally; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Equal indexes are accepted and change nothing.
  ListUtil::Swap(&three, 2, 2);
  EXPECT_EQ(three, (std::vector<int>{1, 2, 3}));
  ListUtil::Swap(&three, 0, 2);
  EXPECT_EQ(three, (std::vector<int>{3, 2, 1}));
  // The item type is spelled out because it cannot be deduced from nullptr.
  EXPECT_THROW(ListUtil::RandomItem<int>(nullptr), std::invalid_argument);
  const std::vector<int> empty;
  EXPECT_THROW(ListUtil::RandomItem(&empty), std::invalid_argument);
}

TEST(ListUtilTest, ShuffleKeepsTheElementsAndTheSeedDecidesTheOrder) {
  std::vector<int> empty, single{4};
  EXPECT_TRUE(ListUtil::ShuffleList(empty).empty());
  EXPECT_EQ(ListUtil::ShuffleList(single), std::vector<int>{4});
  std::set<std::vector<int>> pairs;
  // Twenty fixed seeds give the same result on each run, and the set collects the distinct orders
  // they produce.
  for (uint64_t seed = 0; seed < 20; ++seed) {
    engine::SharedRandom().Seed(seed);
    std::vector<int> two{1, 2};
    pairs.insert(ListUtil::ShuffleList(two));
  }
  EXPECT_EQ(pairs.size(), 2u);  // both orders occur
  // Reseeds before each shuffle, so equal seeds must give equal orders whatever was drawn before.
  auto shuffled = [](uint64_t seed) {
    engine::SharedRandom().Seed(seed);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    return ListUtil::ShuffleList(list);
  };
  EXPECT_EQ(shuffled(5), shuffled(5));
  std::vector<int> sorted = shuffled(5);
  // Sorting undoes the shuffle and shows that no element was lost or doubled.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace game
