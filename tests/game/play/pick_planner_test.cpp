#include "game/play/pick_planner.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace game {
namespace {

// Plays `picks` by the tray's rules; true when they take every tile without a loss.
bool Wins(const PlanBoard& board, const std::vector<size_t>& picks, std::array<int, 40> tray) {
  std::vector<bool> gone(board.types.size(), false);
  int size = 0;
  for (int c : tray) size += c;
  for (size_t tile : picks) {
    if (gone[tile]) return false;
    for (size_t above : board.coveredBy[tile])
      if (!gone[above]) return false;
    gone[tile] = true;
    int& count = tray[static_cast<size_t>(board.types[tile])];
    if (++count == 3) {
      count = 0;
      size -= 2;
    } else if (++size >= 7) {
      return false;
    }
  }
  return picks.size() == board.types.size();
}

TEST(PickPlanner, FindsAWinningOrderWhereTheObviousPicksLose) {
  // Seven kinds, one of each free on top; the second of each lies under a single lid tile of
  // kind 1, the third of each under the second. Picking the free tiles first fills the tray with
  // seven kinds; taking the lids early wins.
  PlanBoard board;
  auto add = [&board](int type, std::vector<size_t> above) {
    board.types.push_back(type);
    board.coveredBy.push_back(std::move(above));
    return board.types.size() - 1;
  };
  std::vector<size_t> tops;
  for (int type = 2; type <= 7; ++type) tops.push_back(add(type, {}));
  const size_t lid1 = add(1, {});
  const size_t lid2 = add(1, {lid1});
  const size_t lid3 = add(1, {lid2});
  for (int type = 2; type <= 7; ++type) add(type, {lid3});
  for (int type = 2; type <= 7; ++type) add(type, {lid3});

  const std::array<int, 40> empty{};
  const std::vector<size_t> picks = PlanPicks(board, empty, 100000);
  ASSERT_FALSE(picks.empty());
  EXPECT_TRUE(Wins(board, picks, empty));
}

TEST(PickPlanner, AnswersNothingWhenNoOrderWinsOrTheBoardIsEmpty) {
  // Seven kinds of one tile each can only fill the tray.
  PlanBoard single;
  for (int type = 1; type <= 7; ++type) {
    single.types.push_back(type);
    single.coveredBy.emplace_back();
  }
  const std::array<int, 40> empty{};
  EXPECT_TRUE(PlanPicks(single, empty, 100000).empty());
  EXPECT_TRUE(PlanPicks(PlanBoard{}, empty, 100000).empty());

  // The tray's own tiles count: two of kind 5 already there make a lone tile of kind 5 a win.
  PlanBoard one{{5}, {{}}};
  std::array<int, 40> tray{};
  tray[5] = 2;
  EXPECT_EQ(PlanPicks(one, tray, 10), std::vector<size_t>{0});
  // A budget too small to finish gives up rather than answering a partial order.
  PlanBoard six{{1, 1, 1, 2, 2, 2}, {{}, {}, {}, {}, {}, {}}};
  EXPECT_TRUE(PlanPicks(six, empty, 2).empty());
}

}  // namespace
}  // namespace game
