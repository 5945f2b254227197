#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/play/level_layout.h"

namespace levels {

// A level's board as the game plays it: tiles drawn in the spawner's order (depth descending,
// then x ascending, then y descending), a tile covered by every overlapping tile drawn after it.
// Only a tile with no remaining cover can be taken.
class Board {
 public:
  // Slots of type 0 (dealt at random) have no fixed type: such a layout cannot be checked and
  // `error` says so.
  static Board FromLayout(const game::LevelLayout& layout, std::string* error);

  size_t size() const { return types_.size(); }
  int type(size_t tile) const { return types_[tile]; }
  // The tiles that `tile` lies on.
  const std::vector<size_t>& covers(size_t tile) const { return covers_[tile]; }
  // How many tiles lie on `tile`.
  int coverCount(size_t tile) const { return cover_counts_[tile]; }

 private:
  std::vector<int> types_;
  std::vector<std::vector<size_t>> covers_;
  std::vector<int> cover_counts_;
};

inline constexpr int kTrayCapacity = 7;

struct SolveResult {
  bool solved = false;
  bool budgetExhausted = false;  // gave up before the search was complete
  std::vector<size_t> picks;     // a winning order of taps when solved
  size_t nodes = 0;
};

// Searches for an order of taps that empties the board: each tap moves a free tile into the
// seven-slot tray, three of a type clear, and seven tiles without a set of three lose.
SolveResult Solve(const Board& board, size_t nodeBudget);

// Replays `picks` on the board under the same rules; true when they win.
bool Replay(const Board& board, const std::vector<size_t>& picks);

}  // namespace levels
