#pragma once

#include <span>

namespace game {

// Where the chest popup's swinging pointer stands over its row of multiples. The row's cells are
// bounded at fixed local x positions of the pointer; the pointer travels from -kTravel to
// kTravel.
class ChestPointer {
 public:
  static constexpr float kTravel = 250;
  // Cell boundaries, ascending.
  static constexpr float kBoundaries[] = {-175, -70, 69, 169};

  // The number of boundaries strictly below `x` (0 to 4), clamped to the last index of a row of
  // `cellCount` cells; 0 for an empty row.
  static int CellAt(float x, int cellCount);
  // The multiple of the cell under `x`; 1 for an empty row.
  static float MultipleAt(float x, std::span<const float> multiples);
};

}  // namespace game
