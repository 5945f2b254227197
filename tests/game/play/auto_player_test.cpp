/*
 * Checks which tile AutoPlayer::ChooseTile picks for a careful and a careless style of play. Each
 * table row gives the free tiles and the tray, and Choose turns them into the per-type counts and
 * tray size that the call needs.
 */
#include "game/play/auto_player.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace game {
namespace {

using Style = AutoPlayer::Style;

// expected is a position in freeTypes, not a tile type: with free tiles 4, 7, 9, the answer 1
// means the 7.
struct ChoiceCase {
  std::string name;
  std::vector<int> freeTypes;
  std::vector<std::pair<int, int>> tray;  // (type, count)
  Style style;
  size_t expected;
};

size_t Choose(const ChoiceCase& c) {
  // The table is indexed by type without a bounds check, so tray types in the rows must stay
  // within 0 to 39.
  std::array<int, 40> counts{};
  size_t inTray = 0;
  for (const auto& [type, count] : c.tray) {
    counts[static_cast<size_t>(type)] = count;
    // The tray size is the sum of the counts: one 6, two 1s and two 2s give 5.
    inTray += static_cast<size_t>(count);
  }
  return AutoPlayer::ChooseTile(c.freeTypes, counts, inTray, c.style);
}

TEST(AutoPlayerChoice, PicksAsASensibleOrACarelessPlayerWould) {
  const ChoiceCase cases[] = {
      {"completes a pair in the tray", {4, 7, 9}, {{7, 2}}, Style::Good, 1},
      {"starts a triple the free tiles can finish", {4, 7, 7, 9, 7}, {}, Style::Good, 1},
      {"builds on a single already in the tray", {4, 9, 9}, {{9, 1}, {5, 1}}, Style::Good, 1},
      // Five in the tray: starting a new triple would need three more slots than it has.
      {"no triple that would overflow the tray",
       {3, 3, 3, 6},
       {{6, 1}, {1, 2}, {2, 2}},
       Style::Good,
       3},
      {"first tile when nothing stands out", {5, 8}, {}, Style::Good, 0},
      {"careless: a type not yet in the tray", {7, 7, 2}, {{7, 2}}, Style::Bad, 2},
      {"careless: a single rather than a pair", {7, 2}, {{7, 2}, {2, 1}}, Style::Bad, 1},
      {"careless: completes only when forced", {7}, {{7, 2}}, Style::Bad, 0},
  };
  for (const ChoiceCase& c : cases) EXPECT_EQ(Choose(c), c.expected) << c.name;
}

TEST(AutoPlayerChoice, EmptyBoardOrOddTypesAnswerSafely) {
  const std::array<int, 40> counts{};
  // An empty board gives 0, the same answer as the first tile, so a caller must check for free
  // tiles before using it as an index.
  EXPECT_EQ(AutoPlayer::ChooseTile({}, counts, 0, Style::Good), 0u);
  // A type outside the tray's table counts as none in the tray.
  const std::vector<int> odd = {99, -1};
  // Neither 99 nor -1 fits the 40 entries, so the two tie and the first is taken.
  EXPECT_EQ(AutoPlayer::ChooseTile(odd, counts, 0, Style::Bad), 0u);
}

}  // namespace
}  // namespace game
