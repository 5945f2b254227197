#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics2d/oriented_box2d.h"

namespace engine {

// Finds the pairs of overlapping rectangles with a uniform grid whose cells are about the size
// of an average rectangle. Each rectangle is entered in the cells it covers; a pair is reported
// only from the cell holding the lower-left corner of its intersection, so exactly once. A
// rectangle spanning many cells (a background, a screen-wide guide) is kept aside and tested
// against every other one instead. Work is linear in the number of rectangles and pairs, and
// the buffers are kept from frame to frame, so a steady frame does not allocate.
class GridBroadPhase {
 public:
  struct Pair {
    uint32_t first, second;  // indices into the bounds given to FindPairs
  };

  // Replaces `pairs` with every pair of `bounds` whose interiors intersect, each once, in no
  // particular order.
  void FindPairs(std::span<const Aabb2D> bounds, std::vector<Pair>& pairs);

 private:
  // Beyond this many cells a rectangle is tested against all others rather than gridded.
  static constexpr int64_t kMaxCellsPerBox = 16;

  struct Entry {
    int32_t cx, cy;      // the cell
    int32_t minX, minY;  // the cell of the box's lower-left corner
    uint32_t index;
  };

  int32_t CellOf(float coordinate) const;
  uint32_t BucketOf(int32_t cx, int32_t cy) const;
  void CollectPairsInBuckets(std::span<const Aabb2D> bounds, std::vector<Pair>& pairs) const;
  void CollectPairsOfLargeBoxes(std::span<const Aabb2D> bounds, std::vector<Pair>& pairs) const;

  float inverseCellSize_ = 1;
  uint32_t bucketMask_ = 0;
  std::vector<Entry> entries_;         // one per (box, covered cell)
  std::vector<Entry> sorted_;          // entries_ grouped by bucket
  std::vector<uint32_t> bucketStart_;  // first sorted_ entry of each bucket, plus an end mark
  std::vector<uint32_t> largeRank_;    // per box: 0 when gridded, else 1 + position in large_
  std::vector<uint32_t> large_;        // boxes kept out of the grid
};

}  // namespace engine
