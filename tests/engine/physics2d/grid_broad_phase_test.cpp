#include "engine/physics2d/grid_broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace engine {
namespace {

using PairList = std::vector<std::pair<uint32_t, uint32_t>>;

PairList Normalized(const std::vector<GridBroadPhase::Pair>& pairs) {
  PairList out;
  for (const auto& p : pairs)
    out.emplace_back(std::min(p.first, p.second), std::max(p.first, p.second));
  std::sort(out.begin(), out.end());
  return out;
}

PairList BruteForce(const std::vector<Aabb2D>& bounds) {
  PairList out;
  for (uint32_t i = 0; i < bounds.size(); ++i)
    for (uint32_t j = i + 1; j < bounds.size(); ++j)
      if (bounds[i].Overlaps(bounds[j])) out.emplace_back(i, j);
  return out;
}

Aabb2D Rect(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y + h}};
}

TEST(GridBroadPhaseTest, MatchesBruteForceOnRandomLayouts) {
  // Mixed sizes, negative coordinates and a few boxes far larger than the cells.
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> position(-30, 30), size(0.05f, 3);
  GridBroadPhase grid;
  std::vector<GridBroadPhase::Pair> pairs;
  for (int layout = 0; layout < 20; ++layout) {
    std::vector<Aabb2D> bounds;
    const int count = 50 + layout * 20;
    for (int i = 0; i < count; ++i) {
      const bool huge = i % 97 == 5;
      const float w = huge ? 40 : size(random), h = huge ? 25 : size(random);
      bounds.push_back(Rect(position(random), position(random), w, h));
    }
    grid.FindPairs(bounds, pairs);
    const PairList found = Normalized(pairs);
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "duplicate pair";
    EXPECT_EQ(found, BruteForce(bounds)) << "layout " << layout;
  }
}

TEST(GridBroadPhaseTest, EdgeToEdgeBoardHasNoPairsAndStackedLayersPairUp) {
  std::vector<Aabb2D> bounds;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) bounds.push_back(Rect(float(x), float(y), 1, 1));
  GridBroadPhase grid;
  std::vector<GridBroadPhase::Pair> pairs;
  grid.FindPairs(bounds, pairs);
  EXPECT_TRUE(pairs.empty());

  // A second layer offset by half a tile: each upper tile covers four lower ones.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) bounds.push_back(Rect(x + 0.5f, y + 0.5f, 1, 1));
  grid.FindPairs(bounds, pairs);
  EXPECT_EQ(pairs.size(), 25u * 4);
  EXPECT_EQ(Normalized(pairs), BruteForce(bounds));
}

TEST(GridBroadPhaseTest, IdenticalAndFarAwayBoxes) {
  std::vector<Aabb2D> bounds(5, Rect(2, 2, 1, 1));
  bounds.push_back(Rect(-1e30f, -1e30f, 1e29f, 1e29f));  // beyond the grid's coordinate range
  bounds.push_back(Rect(-1e30f, -1e30f, 1e29f, 1e29f));
  GridBroadPhase grid;
  std::vector<GridBroadPhase::Pair> pairs;
  grid.FindPairs(bounds, pairs);
  EXPECT_EQ(Normalized(pairs), BruteForce(bounds));
  EXPECT_EQ(pairs.size(), 10u + 1u);

  grid.FindPairs(std::vector<Aabb2D>{Rect(0, 0, 1, 1)}, pairs);
  EXPECT_TRUE(pairs.empty());
}

}  // namespace
}  // namespace engine
