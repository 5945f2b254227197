#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// The parts of a frame that must be drawn again, kept on a grid of square cells: rectangles are
// marked as they are found, then handed out as disjoint rectangles of whole cells (clipped to
// the frame) that together cover every marked pixel. Storage is kept between frames.
class DamageGrid {
 public:
  static constexpr int kCell = 16;

  // A grid for a frame of this size with nothing marked.
  void Reset(int width, int height);
  void MarkAll();
  // Marks the cells `rect` touches; empty rectangles and the parts outside the frame mark none.
  void Mark(const PixelRect& rect);

  // The share of cells marked, 0 to 1.
  double MarkedFraction() const;
  // Disjoint rectangles covering the marked cells, top to bottom.
  const std::vector<PixelRect>& Rects();

 private:
  struct Run {
    int from, to;  // cells [from, to) of one row
    size_t rect;   // index in rects_
  };

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  size_t marked_ = 0;
  std::vector<uint8_t> cells_;
  std::vector<PixelRect> rects_;
  std::vector<Run> above_, row_;
};

}  // namespace engine
