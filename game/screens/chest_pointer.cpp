/*
 * Turns the swinging pointer's x into a cell index and then a multiple; x = 0 lies above -175 and
 * -70, giving index 2 in a row of five.
 */
#include "game/screens/chest_pointer.h"

#include <algorithm>

namespace game {

int ChestPointer::CellAt(float x, int cellCount) {
  if (cellCount <= 0) return 0;
  int cell = 0;
  for (float boundary : kBoundaries) cell += boundary < x;
  return std::min(cell, cellCount - 1);
}

float ChestPointer::MultipleAt(float x, std::span<const float> multiples) {
  if (multiples.empty()) return 1;
  return multiples[static_cast<size_t>(CellAt(x, static_cast<int>(multiples.size())))];
}

}  // namespace game
