/*
 * Collects changed areas as flags on a grid and turns them into rectangles to redraw. Reset sizes
 * the grid and has to come before marking, since marks on an empty frame are dropped. Rects leaves
 * the flags set, so a new frame needs another Reset.
 */
#include "engine/render/damage_grid.h"

#include <algorithm>

namespace engine {

void DamageGrid::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounds up: a width of 730 gives 46 columns, the last only 10 pixels wide.
  columns_ = (width_ + kCell - 1) / kCell;
  rows_ = (height_ + kCell - 1) / kCell;
  cells_.assign(static_cast<size_t>(columns_) * rows_, 0);
  marked_ = 0;
  // As many rectangles and runs as there can be, so no frame grows them.
  rects_.reserve(cells_.size());
  above_.reserve(static_cast<size_t>(columns_));
  row_.reserve(static_cast<size_t>(columns_));
}

void DamageGrid::MarkAll() {
  std::fill(cells_.begin(), cells_.end(), uint8_t{1});
  marked_ = cells_.size();
}

void DamageGrid::Mark(const PixelRect& rect) {
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  // In 64 bits: a rectangle far off the frame must not overflow.
  const int x1 = static_cast<int>(std::min<int64_t>(int64_t{rect.x} + rect.w, width_));
  const int y1 = static_cast<int>(std::min<int64_t>(int64_t{rect.y} + rect.h, height_));
  if (x0 >= x1 || y0 >= y1) return;
  // The far ends are exclusive, hence the - 1: x 10 with width 6 ends at 16 and touches column 0
  // only.
  for (int row = y0 / kCell; row <= (y1 - 1) / kCell; ++row) {
    uint8_t* cells = &cells_[static_cast<size_t>(row) * columns_];
    for (int column = x0 / kCell; column <= (x1 - 1) / kCell; ++column) {
      // Counts a cell only when it is first set, so overlapping marks do not inflate
      // MarkedFraction.
      marked_ += cells[column] == 0;
      cells[column] = 1;
    }
  }
}

double DamageGrid::MarkedFraction() const {
  return cells_.empty() ? 0.0 : static_cast<double>(marked_) / static_cast<double>(cells_.size());
}

const std::vector<PixelRect>& DamageGrid::Rects() {
  rects_.clear();
  above_.clear();
  for (int row = 0; row < rows_; ++row) {
    row_.clear();
    const uint8_t* cells = &cells_[static_cast<size_t>(row) * columns_];
    const int y = row * kCell, h = std::min(kCell, height_ - y);
    for (int column = 0; column < columns_;) {
      if (!cells[column]) {
        ++column;
        continue;
      }
      const int from = column;
      while (column < columns_ && cells[column]) ++column;
      // A run under one of the same columns in the row above grows that rectangle down.
      const auto same = std::find_if(above_.begin(), above_.end(), [&](const Run& run) {
        // Both ends must match; growing a wider or narrower run would cover unmarked cells or miss
        // marked ones.
        return run.from == from && run.to == column;
      });
      size_t rect;
      if (same != above_.end()) {
        rect = same->rect;
        rects_[rect].h += h;
      } else {
        rect = rects_.size();
        const int x = from * kCell;
        rects_.push_back({x, y, std::min(column * kCell, width_) - x, h});
      }
      row_.push_back({from, column, rect});
    }
    // A row without marks leaves `above_` empty, so no rectangle grows across a gap.
    std::swap(above_, row_);
  }
  return rects_;
}

}  // namespace engine
