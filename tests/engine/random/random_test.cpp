/*
 * Pins down the random number generator: a seed fixes the sequence, integer ranges leave out their
 * larger end unless drawn with RangeInclusive, and float ranges may give either end. Each test
 * seeds its generator with a constant, so the draws, and with them the statistical checks, come
 * out the same on each run. The range tests take one generator through all their cases, so adding
 * or reordering a case can shift the draws of those after it.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The sequences a seed gives are part of the contract: saved replays and seeded simulations
// must draw the same numbers on every compiler and standard library.
TEST(RandomTest, SeedGivesFixedSequence) {
  Random raw(42);
  const std::array<uint64_t, 4> expectedRaw = {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull,
                                               0xae17533239e499a1ull, 0xecb8ad4703b360a1ull};
  for (uint64_t expected : expectedRaw) EXPECT_EQ(raw.NextU64(), expected);

  // A new generator for each kind of draw, so the three tables do not depend on each other's
  // length.
  Random ints(7);
  const std::array<int, 10> expectedInts = {94, 74, 38, 64, 64, 21, 16, 96, 8, 19};
  for (int expected : expectedInts) EXPECT_EQ(ints.Range(0, 100), expected);

  Random floats(7);
  const std::array<float, 4> expectedFloats = {0.401152939f, -0.442497581f, 0.679255009f,
                                               0.962195516f};
  for (float expected : expectedFloats) EXPECT_FLOAT_EQ(floats.Range(-1.0f, 1.0f), expected);
}

TEST(RandomTest, ReseedRestartsTheSequence) {
  Random random(1);
  std::vector<uint64_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(random.NextU64());
  random.Seed(1);
  for (uint64_t value : first) EXPECT_EQ(random.NextU64(), value);

  Random other(2);
  EXPECT_NE(other.NextU64(), first[0]);
}

TEST(RandomTest, SharedInstanceCanBeReseeded) {
  SharedRandom().Seed(99);
  const int a = SharedRandom().Range(0, 1000000);
  const float b = SharedRandom().Range(0.0f, 1.0f);
  SharedRandom().Seed(99);
  // Repeats the int and then the float, as each draw moves the shared state on and the order
  // decides the values.
  EXPECT_EQ(SharedRandom().Range(0, 1000000), a);
  EXPECT_EQ(SharedRandom().Range(0.0f, 1.0f), b);
}

struct IntRangeCase {
  int min, max;
  int lowest, highest;  // the values the draws must reach, and never pass
};

TEST(RandomTest, IntegerRangeExcludesUpperEnd) {
  // The expected values are in sorted order even where the ends are swapped: {5, 2} leaves out 5,
  // the larger end, and reaches 2 to 4.
  const IntRangeCase cases[] = {
      {0, 2, 0, 1},
      {-10, 10, -10, 9},
      {2, 5, 2, 4},
      {5, 2, 2, 4},  // ends swapped
      {1000, 9999, 1000, 9998},
  };
  Random random(3);
  for (const IntRangeCase& c : cases) {
    int lowest = INT_MAX, highest = INT_MIN;
    // The widest case has 8999 values, so each is expected between five and six times, enough here
    // for both ends to turn up.
    for (int i = 0; i < 50000; ++i) {
      const int v = random.Range(c.min, c.max);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, c.lowest) << c.min << ".." << c.max;
    EXPECT_EQ(highest, c.highest) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, InclusiveRangeReachesBothEnds) {
  const IntRangeCase cases[] = {
      {0, 1, 0, 1}, {0, 0, 0, 0}, {-3, 3, -3, 3}, {3, -3, -3, 3},  // ends swapped
  };
  Random random(4);
  for (const IntRangeCase& c : cases) {
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 10000; ++i) {
      const int v = random.RangeInclusive(c.min, c.max);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, c.lowest) << c.min << ".." << c.max;
    EXPECT_EQ(highest, c.highest) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, EmptyRangesAnswerTheirEnd) {
  Random random(5);
  // Leaving out the upper end of 7..7 leaves nothing to draw, so the end itself is the answer; the
  // inclusive form holds just the 7.
  EXPECT_EQ(random.Range(7, 7), 7);
  EXPECT_EQ(random.Range(-7, -7), -7);
  EXPECT_EQ(random.RangeInclusive(7, 7), 7);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ExtremeIntegerRangesDoNotOverflow) {
  Random random(6);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width, 4294967295, does not fit an int, and the inclusive form below has 4294967296
    // values, one more than a uint32_t can count.
    const int v = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
    const int w = random.RangeInclusive(INT_MIN, INT_MAX);
    sawNegative |= w < 0;
    sawPositive |= w > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
  EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
  EXPECT_EQ(random.RangeInclusive(INT_MAX, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatsStayInsideTheirRange) {
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0.0f, 1.0f},
                        {-10.0f, 10.0f},
                        {1.0f, -1.0f},
                        {-1e30f, 1e30f},
                        {0.1f, 0.1000001f}};  // two neighbouring floats: both ends reached
  Random random(8);
  for (const Case& c : cases) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float lowest = hi, highest = lo;
    for (int i = 0; i < 20000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // The draws spread over the whole range, not a corner of it.
    EXPECT_LE(lowest, lo + (hi - lo) * 0.01f);
    // For -10..10 the highest draw must be at least 9.8. In the last case a hundredth of the width
    // is too small to change either end in float, so both ends must be drawn exactly.
    EXPECT_GE(highest, hi - (hi - lo) * 0.01f);
  }
}

// A small range drawn often shows any modulo bias or a stuck bit as uneven counts.
TEST(RandomTest, SmallRangeIsEvenlySpread) {
  Random random(9);
  std::array<int, 3> counts{};
  constexpr int kDraws = 300000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 3)];
  // Each value is expected 100000 times, give or take 100000 / 50 = 2000, nearly eight standard
  // deviations of about 258.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 3 / 50);
}

}  // namespace
}  // namespace engine
