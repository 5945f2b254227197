#include "engine/physics2d/grid_broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace engine {
namespace {

using PairList = std::vector<std::pair<uint32_t, uint32_t>>;

// The overlapping pairs as the grid hands them out: every box asks for its neighbours, each
// neighbour must come at most once per question.
PairList PairsFromGrid(const GridBroadPhase& grid, const std::vector<Aabb2D>& bounds) {
  PairList out;
  std::vector<int> seen(bounds.size());
  for (uint32_t i = 0; i < bounds.size(); ++i) {
    if (!grid.Contains(i)) continue;
    std::fill(seen.begin(), seen.end(), 0);
    grid.ForEachNear(bounds[i], [&](uint32_t j) {
      ++seen[j];
      if (j > i && bounds[i].Overlaps(bounds[j])) out.emplace_back(i, j);
    });
    EXPECT_LE(*std::max_element(seen.begin(), seen.end()), 1) << "a box reported twice";
  }
  std::sort(out.begin(), out.end());
  return out;
}

PairList BruteForce(const std::vector<Aabb2D>& bounds, const GridBroadPhase& grid) {
  PairList out;
  for (uint32_t i = 0; i < bounds.size(); ++i)
    for (uint32_t j = i + 1; j < bounds.size(); ++j)
      if (grid.Contains(i) && grid.Contains(j) && bounds[i].Overlaps(bounds[j]))
        out.emplace_back(i, j);
  return out;
}

Aabb2D Rect(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y + h}};
}

TEST(GridBroadPhaseTest, MatchesBruteForceWhileBoxesMoveComeAndGo) {
  // Mixed sizes, negative coordinates and a few boxes far larger than the cells. Boxes then
  // move, shrink and grow (which rebuilds the grid at a new cell size), leave and come back.
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> position(-30, 30), size(0.05f, 3);
  for (int layout = 0; layout < 10; ++layout) {
    GridBroadPhase grid;
    std::vector<Aabb2D> bounds;
    const int count = 50 + layout * 40;
    for (int i = 0; i < count; ++i) {
      const bool huge = i % 97 == 5;
      const float w = huge ? 40 : size(random), h = huge ? 25 : size(random);
      bounds.push_back(Rect(position(random), position(random), w, h));
      grid.Insert(static_cast<uint32_t>(i), bounds.back());
    }
    EXPECT_EQ(PairsFromGrid(grid, bounds), BruteForce(bounds, grid)) << "layout " << layout;

    for (int round = 0; round < 6; ++round) {
      const float scale = round < 3 ? 0.2f : 5.0f;
      for (uint32_t i = 0; i < bounds.size(); i += 3) {
        grid.Remove(i);
        if (i % 2 == 1 && round % 2 == 0) continue;  // stays out this round
        const Vec2 extent = (bounds[i].max - bounds[i].min) * scale;
        const Vec2 at{position(random), position(random)};
        bounds[i] = Rect(at.x, at.y, std::min(extent.x, 40.0f), std::min(extent.y, 40.0f));
        grid.Insert(i, bounds[i]);
      }
      EXPECT_EQ(PairsFromGrid(grid, bounds), BruteForce(bounds, grid))
          << "layout " << layout << " round " << round;
    }
  }
}

TEST(GridBroadPhaseTest, EdgeToEdgeBoardHasNoPairsAndStackedLayersPairUp) {
  std::vector<Aabb2D> bounds;
  GridBroadPhase grid;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      bounds.push_back(Rect(float(x), float(y), 1, 1));
      grid.Insert(static_cast<uint32_t>(bounds.size() - 1), bounds.back());
    }
  EXPECT_TRUE(PairsFromGrid(grid, bounds).empty());

  // A second layer offset by half a tile: each upper tile covers four lower ones.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      bounds.push_back(Rect(x + 0.5f, y + 0.5f, 1, 1));
      grid.Insert(static_cast<uint32_t>(bounds.size() - 1), bounds.back());
    }
  const PairList pairs = PairsFromGrid(grid, bounds);
  EXPECT_EQ(pairs.size(), 25u * 4);
  EXPECT_EQ(pairs, BruteForce(bounds, grid));
}

TEST(GridBroadPhaseTest, IdenticalFarAwayAndRemovedBoxes) {
  std::vector<Aabb2D> bounds(5, Rect(2, 2, 1, 1));
  bounds.push_back(Rect(-1e30f, -1e30f, 1e29f, 1e29f));  // beyond the grid's coordinate range
  bounds.push_back(Rect(-1e30f, -1e30f, 1e29f, 1e29f));
  GridBroadPhase grid;
  for (uint32_t i = 0; i < bounds.size(); ++i) grid.Insert(i, bounds[i]);
  EXPECT_EQ(PairsFromGrid(grid, bounds), BruteForce(bounds, grid));
  EXPECT_EQ(PairsFromGrid(grid, bounds).size(), 10u + 1u);

  for (uint32_t i = 0; i < bounds.size(); ++i) grid.Remove(i);
  grid.Remove(3);  // not in: nothing happens
  EXPECT_FALSE(grid.Contains(3));
  int reported = 0;
  grid.ForEachNear(Rect(0, 0, 10, 10), [&](uint32_t) { ++reported; });
  EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace engine
