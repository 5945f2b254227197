/*
 * Finds candidate pairs by hashing grid cells into buckets of linked entries. Insert records a box
 * and enters it in the cells it covers, or in aside_ when there are too many; Remove undoes
 * exactly that from the stored cell range. Entries link by index into entries_, and freed ones
 * form a list that is reused first. Insert also triggers the rebuilds, when the mean box size has
 * drifted or the buckets have become crowded.
 */
#include "engine/physics2d/grid_broad_phase.h"

#include <bit>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates are clamped so far-away boxes cannot overflow them; boxes beyond the clamp
// share edge cells, which costs time but never loses a pair.
constexpr double kCellLimit = 1 << 30;

}  // namespace

int32_t GridBroadPhase::CellOf(float coordinate) const {
  // floor keeps negative coordinates apart from positive ones: with cell size 2, -0.5 falls in
  // cell -1, where truncation would give 0.
  const double cell = std::floor(static_cast<double>(coordinate) * inverseCellSize_);
  // Neither the clamp nor the cast can handle NaN.
  if (std::isnan(cell)) return 0;
  return static_cast<int32_t>(std::clamp(cell, -kCellLimit, kCellLimit));
}

GridBroadPhase::CellRange GridBroadPhase::CellsOf(const Aabb2D& bounds) const {
  return {CellOf(bounds.min.x), CellOf(bounds.min.y), CellOf(bounds.max.x), CellOf(bounds.max.y)};
}

uint32_t GridBroadPhase::BucketOf(int32_t cx, int32_t cy) const {
  const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u;
  // Folds the high bits into the low ones that the mask keeps; the mask needs a power-of-two
  // bucket count. Different cells may share a bucket, so entries carry their own cell.
  return (h ^ (h >> 16)) & static_cast<uint32_t>(bucket_.size() - 1);
}

void GridBroadPhase::Insert(uint32_t id, const Aabb2D& bounds) {
  if (id >= places_.size()) places_.resize(id + 1);
  Place& place = places_[id];
  place.bounds = bounds;
  const float extent = std::max(bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y);
  // One infinite box would otherwise spoil the running sum for good.
  place.extent = std::isfinite(extent) ? extent : 0;
  extentSum_ += place.extent;
  ++count_;
  if (bucket_.empty() || CellSizeDrifted()) {
    place.kind = kGridded;  // present, so the rebuild enters it with the others
    Rebuild(true);
    return;
  }
  Enter(id);
  if (entryCount_ > bucket_.size()) Rebuild(false);
}

void GridBroadPhase::Remove(uint32_t id) {
  if (!Contains(id)) return;
  Leave(id);
  Place& place = places_[id];
  place.kind = kAbsent;
  --count_;
  // Restarting from 0 when empty sheds accumulated rounding error.
  extentSum_ = count_ == 0 ? 0 : extentSum_ - place.extent;
}

double GridBroadPhase::WantedCellSize() const {
  const double mean = count_ == 0 ? 1 : extentSum_ / count_;
  return std::isfinite(mean) && mean > 1e-6 ? mean : 1;
}

bool GridBroadPhase::CellSizeDrifted() const {
  const double wanted = WantedCellSize();
  // With a cell size of 1, a mean of 2.5 or 0.4 counts as drifted, while 1.8 does not.
  return wanted > 2 * cellSize_ || wanted < 0.5 * cellSize_;
}

void GridBroadPhase::Enter(uint32_t id) {
  Place& place = places_[id];
  place.cells = CellsOf(place.bounds);
  // A box over 4 by 4 cells is still gridded; one over 17 by 1 goes aside.
  if (place.cells.Count() > kMaxCellsPerBox) {
    place.kind = kAside;
    place.asideIndex = static_cast<uint32_t>(aside_.size());
    aside_.push_back(id);
    return;
  }
  place.kind = kGridded;
  for (int32_t cy = place.cells.y0; cy <= place.cells.y1; ++cy)
    for (int32_t cx = place.cells.x0; cx <= place.cells.x1; ++cx) AddEntry(cx, cy, id);
}

void GridBroadPhase::Leave(uint32_t id) {
  const Place& place = places_[id];
  if (place.kind == kAside) {
    // Fills the gap with the last id and corrects that id's index, which also works when the box
    // is itself the last.
    const uint32_t moved = aside_.back();
    aside_[place.asideIndex] = moved;
    places_[moved].asideIndex = place.asideIndex;
    aside_.pop_back();
    return;
  }
  for (int32_t cy = place.cells.y0; cy <= place.cells.y1; ++cy)
    for (int32_t cx = place.cells.x0; cx <= place.cells.x1; ++cx) RemoveEntry(cx, cy, id);
}

void GridBroadPhase::AddEntry(int32_t cx, int32_t cy, uint32_t id) {
  uint32_t e = freeEntry_;
  if (e == kNone) {
    e = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    freeEntry_ = entries_[e].next;
  }
  uint32_t& head = bucket_[BucketOf(cx, cy)];
  entries_[e] = {cx, cy, id, head};
  head = e;
  ++entryCount_;
}

void GridBroadPhase::RemoveEntry(int32_t cx, int32_t cy, uint32_t id) {
  // link addresses the index that leads to the entry, so unlinking the head and a later entry is
  // the same write.
  for (uint32_t* link = &bucket_[BucketOf(cx, cy)]; *link != kNone; link = &entries_[*link].next) {
    Entry& entry = entries_[*link];
    if (entry.cx != cx || entry.cy != cy || entry.id != id) continue;
    const uint32_t e = *link;
    *link = entry.next;
    // Must follow the unlinking, because it overwrites the entry's next.
    entries_[e].next = freeEntry_;
    freeEntry_ = e;
    --entryCount_;
    return;
  }
}

void GridBroadPhase::Rebuild(bool resize) {
  if (resize) {
    cellSize_ = WantedCellSize();
    inverseCellSize_ = static_cast<float>(1.0 / cellSize_);
  }
  entries_.clear();
  aside_.clear();
  freeEntry_ = kNone;
  entryCount_ = 0;
  // Counts the cells first, since Enter does not grow the buckets.
  uint64_t needed = 0;
  for (Place& place : places_) {
    if (place.kind == kAbsent) continue;
    const int64_t cells = CellsOf(place.bounds).Count();
    if (cells <= kMaxCellsPerBox) needed += static_cast<uint64_t>(cells);
  }
  // Leaves the buckets at most half as many entries as slots: 20 entries ask for 40 and get 64.
  bucket_.assign(std::bit_ceil(std::max<uint64_t>(needed * 2, 16)), kNone);
  for (uint32_t id = 0; id < places_.size(); ++id)
    if (places_[id].kind != kAbsent) Enter(id);
}

}  // namespace engine
