#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics2d/oriented_box2d.h"

namespace engine {

// A uniform grid of rectangles kept from frame to frame, so moving one rectangle costs only the
// cells it leaves and enters. Rectangles are known by a small id (a dense index chosen by the
// caller). Each is entered in the cells it covers; the cells are hashed into buckets. A rectangle
// spanning many cells (a background, a screen-wide guide) is kept aside and handed to every
// query instead. The cell size follows the mean rectangle size: when that drifts by more than
// a factor of two the grid is rebuilt. Buffers only grow, so once warm nothing allocates.
class GridBroadPhase {
 public:
  bool Contains(uint32_t id) const { return id < places_.size() && places_[id].kind != kAbsent; }
  // Enters `id`, which must not be in the grid, with these bounds.
  void Insert(uint32_t id, const Aabb2D& bounds);
  // Takes `id` out; nothing happens when it is not in.
  void Remove(uint32_t id);

  // Calls fn(id) exactly once for every rectangle that shares a cell with `area`, and for every
  // rectangle kept aside: all that may overlap it, and some that do not. Order is unspecified.
  // fn must not change the grid.
  template <class Fn>
  void ForEachNear(const Aabb2D& area, Fn&& fn) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // Beyond this many cells a rectangle is kept aside rather than gridded.
  static constexpr int64_t kMaxCellsPerBox = 16;

  enum Kind : uint8_t { kAbsent, kGridded, kAside };
  struct CellRange {
    int32_t x0, y0, x1, y1;
    int64_t Count() const { return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1); }
  };
  struct Place {
    Kind kind = kAbsent;
    uint32_t asideIndex = 0;  // position in aside_
    CellRange cells{};
    Aabb2D bounds{};
    float extent = 0;  // the larger side, counted in the mean
  };
  struct Entry {
    int32_t cx, cy;
    uint32_t id;
    uint32_t next;  // next entry of the bucket, or the next free entry
  };

  int32_t CellOf(float coordinate) const;
  CellRange CellsOf(const Aabb2D& bounds) const;
  uint32_t BucketOf(int32_t cx, int32_t cy) const;
  void Enter(uint32_t id);
  void Leave(uint32_t id);
  void AddEntry(int32_t cx, int32_t cy, uint32_t id);
  void RemoveEntry(int32_t cx, int32_t cy, uint32_t id);
  // Picks the cell size from the mean extent (when asked or needed) and enters everything again.
  void Rebuild(bool resize);
  // The mean extent, or 1 when there is none worth gridding by.
  double WantedCellSize() const;
  bool CellSizeDrifted() const;

  float inverseCellSize_ = 1;
  double cellSize_ = 1;
  double extentSum_ = 0;  // of the rectangles in the grid or aside
  uint32_t count_ = 0;    // rectangles in the grid or aside
  uint32_t entryCount_ = 0;
  uint32_t freeEntry_ = kNone;
  std::vector<Place> places_;     // by id
  std::vector<Entry> entries_;    // one per (gridded rectangle, covered cell), plus free ones
  std::vector<uint32_t> bucket_;  // first entry of each bucket; a power of two of them
  std::vector<uint32_t> aside_;   // rectangles kept out of the grid
};

template <class Fn>
void GridBroadPhase::ForEachNear(const Aabb2D& area, Fn&& fn) const {
  if (count_ == 0) return;
  for (const uint32_t id : aside_) fn(id);
  const CellRange range = CellsOf(area);
  if (range.Count() > kMaxCellsPerBox) {
    for (uint32_t id = 0; id < places_.size(); ++id)
      if (places_[id].kind == kGridded) fn(id);
    return;
  }
  for (int32_t cy = range.y0; cy <= range.y1; ++cy)
    for (int32_t cx = range.x0; cx <= range.x1; ++cx)
      for (uint32_t e = bucket_[BucketOf(cx, cy)]; e != kNone; e = entries_[e].next) {
        const Entry& entry = entries_[e];
        if (entry.cx != cx || entry.cy != cy) continue;
        // A rectangle sharing several cells with the area is reported from one of them only:
        // the cell of the lower-left corner of the two cell ranges' intersection.
        const CellRange& cells = places_[entry.id].cells;
        if (std::max(cells.x0, range.x0) != cx || std::max(cells.y0, range.y0) != cy) continue;
        fn(entry.id);
      }
}

}  // namespace engine
