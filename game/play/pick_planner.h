#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace game {

// A board as a player reads it: each tile's type and which tiles lie on it.
struct PlanBoard {
  std::vector<int> types;
  std::vector<std::vector<size_t>> coveredBy;  // indices of the tiles lying on each tile
};

// Searches for an order of picks that empties the board without the tray filling: a picked tile
// joins the tray, three of a type clear, seven tiles with no three of a type lose. The tray
// starts with `trayCounts` (tiles of each type, indexed by type). Answers the tile indices in
// pick order, or nothing when no order was found within `nodeBudget` picks tried.
std::vector<size_t> PlanPicks(const PlanBoard& board, std::span<const int> trayCounts,
                              size_t nodeBudget);

}  // namespace game
