#pragma once

#include <cstdint>
#include <vector>

#include "game/play/level_layout.h"

namespace levels {

struct LevelRecipe {
  uint64_t seed = 1;
  int tiles = 6;   // rounded down to a multiple of three
  int layers = 1;  // at least this many overlapping layers, more when the tiles need them
  int kinds = 2;   // banknote types dealt
  // Extra sets of the special tiles (each set is three tiles, counted in `tiles`).
  int cashSets = 0;
  int chestSets = 0;
};

// Lays out a symmetric board of overlapping layers and gives every tile a fixed type, planned so
// that the board can be cleared: a random order of taps that respects the covering is drawn
// first, and types are handed out along it in sets of three while the planned tray stays small.
game::LevelLayout GenerateLevel(const LevelRecipe& recipe);

}  // namespace levels
