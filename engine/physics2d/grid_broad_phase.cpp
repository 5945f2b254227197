#include "engine/physics2d/grid_broad_phase.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates are clamped so far-away boxes cannot overflow them; boxes beyond the clamp
// share edge cells, which costs time but never loses a pair.
constexpr double kCellLimit = 1 << 30;

}  // namespace

int32_t GridBroadPhase::CellOf(float coordinate) const {
  const double cell = std::floor(static_cast<double>(coordinate) * inverseCellSize_);
  if (std::isnan(cell)) return 0;
  return static_cast<int32_t>(std::clamp(cell, -kCellLimit, kCellLimit));
}

uint32_t GridBroadPhase::BucketOf(int32_t cx, int32_t cy) const {
  const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u;
  return (h ^ (h >> 16)) & bucketMask_;
}

void GridBroadPhase::FindPairs(std::span<const Aabb2D> bounds, std::vector<Pair>& pairs) {
  pairs.clear();
  entries_.clear();
  large_.clear();
  largeRank_.assign(bounds.size(), 0);
  if (bounds.size() < 2) return;

  // Cell size: the mean of the larger side of every box.
  double sum = 0;
  for (const Aabb2D& b : bounds) sum += std::max(b.max.x - b.min.x, b.max.y - b.min.y);
  const double cellSize = sum / static_cast<double>(bounds.size());
  inverseCellSize_ =
      std::isfinite(cellSize) && cellSize > 1e-6 ? static_cast<float>(1.0 / cellSize) : 1.0f;

  for (uint32_t i = 0; i < bounds.size(); ++i) {
    const int32_t x0 = CellOf(bounds[i].min.x), x1 = CellOf(bounds[i].max.x);
    const int32_t y0 = CellOf(bounds[i].min.y), y1 = CellOf(bounds[i].max.y);
    const int64_t cells = (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
    if (cells > kMaxCellsPerBox) {
      large_.push_back(i);
      largeRank_[i] = static_cast<uint32_t>(large_.size());
      continue;
    }
    for (int32_t cy = y0; cy <= y1; ++cy)
      for (int32_t cx = x0; cx <= x1; ++cx) entries_.push_back({cx, cy, x0, y0, i});
  }

  // Counting sort of the entries by bucket: a bucket may hold several cells that hash alike,
  // which the pair test below tells apart.
  const uint32_t buckets = std::bit_ceil(static_cast<uint32_t>(entries_.size() * 2 + 1));
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (const Entry& e : entries_) ++bucketStart_[BucketOf(e.cx, e.cy) + 1];
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  sorted_.resize(entries_.size());
  for (const Entry& e : entries_) {
    // bucketStart_[b] serves as the fill cursor of bucket b, leaving bucketStart_[b] at the
    // bucket's end; shifting back below restores the starts.
    sorted_[bucketStart_[BucketOf(e.cx, e.cy)]++] = e;
  }
  for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;

  CollectPairsInBuckets(bounds, pairs);
  CollectPairsOfLargeBoxes(bounds, pairs);
}

void GridBroadPhase::CollectPairsInBuckets(std::span<const Aabb2D> bounds,
                                           std::vector<Pair>& pairs) const {
  const uint32_t buckets = bucketMask_ + 1;
  for (uint32_t b = 0; b < buckets; ++b) {
    const uint32_t end = bucketStart_[b + 1];
    for (uint32_t i = bucketStart_[b]; i < end; ++i) {
      const Entry& e = sorted_[i];
      const Aabb2D& a = bounds[e.index];
      for (uint32_t j = i + 1; j < end; ++j) {
        const Entry& f = sorted_[j];
        if (f.cx != e.cx || f.cy != e.cy) continue;
        // Report from the cell of the intersection's lower-left corner only (CellOf is
        // monotonic, so that corner's cell is the larger of the two boxes' corner cells).
        if (std::max(e.minX, f.minX) != e.cx || std::max(e.minY, f.minY) != e.cy) continue;
        if (a.Overlaps(bounds[f.index])) pairs.push_back({e.index, f.index});
      }
    }
  }
}

void GridBroadPhase::CollectPairsOfLargeBoxes(std::span<const Aabb2D> bounds,
                                              std::vector<Pair>& pairs) const {
  for (uint32_t rank = 1; rank <= large_.size(); ++rank) {
    const uint32_t i = large_[rank - 1];
    for (uint32_t j = 0; j < bounds.size(); ++j) {
      // Skip itself and the large boxes already paired with it.
      if (j == i || (largeRank_[j] != 0 && largeRank_[j] <= rank)) continue;
      if (bounds[i].Overlaps(bounds[j])) pairs.push_back({i, j});
    }
  }
}

}  // namespace engine
