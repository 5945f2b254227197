#include "tools/levels/level_generator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "engine/random/random.h"
#include "game/play/piece_type.h"
#include "tools/levels/board_rules.h"

namespace levels {
namespace {

// Half-tile lattice: neighbours in one layer sit two steps apart with a small gap, and a layer
// shifted by one step overlaps the one below by about half a tile.
constexpr float kStepX = 0.66f;
constexpr float kStepY = 0.82f;
constexpr int kColumns = 9;  // 0..8, centre column 4
constexpr int kRows = 11;    // 0..10, centre row 5
constexpr float kLayerDepth = 0.25f;

struct Cell {
  int column, row;
};

engine::Vec3 CellPosition(Cell cell, int layer) {
  return {static_cast<float>(cell.column - kColumns / 2) * kStepX,
          static_cast<float>(kRows / 2 - cell.row) * kStepY,
          -kLayerDepth * static_cast<float>(layer)};
}

bool CellsOverlap(Cell a, Cell b) {
  return std::abs(a.column - b.column) < 2 && std::abs(a.row - b.row) < 2;
}

Cell Mirror(Cell cell) {
  return {kColumns - 1 - cell.column, cell.row};
}

// The cells of one layer: a parity of the lattice, those resting on at least `support` cells of
// the layer below (any cell for the first layer).
std::vector<Cell> Candidates(int parityX, int parityY, const std::vector<Cell>& below,
                             int support) {
  std::vector<Cell> out;
  for (int row = parityY; row < kRows; row += 2)
    for (int column = parityX; column < kColumns; column += 2) {
      const Cell cell{column, row};
      if (!below.empty()) {
        int under = 0;
        for (const Cell& b : below) under += CellsOverlap(cell, b) ? 1 : 0;
        if (under < support) continue;
      }
      out.push_back(cell);
    }
  return out;
}

// Up to `quota` cells of `candidates`, chosen in mirrored pairs around the centre column so the
// board is symmetric; cells nearest the centre are preferred, with a random tilt.
std::vector<Cell> ChooseSymmetric(const std::vector<Cell>& candidates, int quota,
                                  engine::Random& random) {
  struct Choice {
    std::vector<Cell> cells;
    float score;
  };
  std::vector<Choice> choices;
  for (const Cell& cell : candidates) {
    if (cell.column > kColumns / 2) continue;
    const float dx = static_cast<float>(kColumns / 2 - cell.column);
    const float dy = static_cast<float>(cell.row - kRows / 2);
    Choice choice{{cell}, dx * dx + dy * dy * 0.6f + random.Range(0.0f, 6.0f)};
    if (cell.column != kColumns / 2) choice.cells.push_back(Mirror(cell));
    choices.push_back(choice);
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const Choice& a, const Choice& b) { return a.score < b.score; });
  std::vector<Cell> out;
  for (const Choice& choice : choices) {
    if (static_cast<int>(out.size() + choice.cells.size()) > quota) continue;
    out.insert(out.end(), choice.cells.begin(), choice.cells.end());
  }
  return out;
}

struct Placed {
  Cell cell;
  int layer;
};

std::vector<Placed> LayOut(int tiles, int layers, engine::Random& random) {
  static constexpr int kParities[4][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  std::vector<Placed> placed;
  std::vector<Cell> below;
  int remaining = tiles;
  const int start = random.Range(0, 2);
  for (int layer = 0; remaining > 0 && layer < 16; ++layer) {
    // Mostly alternate the diagonal shift; now and then a half shift in one direction only.
    const int* parity = kParities[(start + layer) % 2];
    if (layer > 1 && random.Range(0, 4) == 0) parity = kParities[2 + random.Range(0, 2)];
    const int layersLeft = std::max(1, layers - layer);
    // Lower layers take a little more than their share, so upper ones always have support.
    const int quota =
        std::max(1, (remaining * 5 / 4 + layersLeft - 1) / layersLeft + random.Range(0, 3));
    // Resting on two tiles below where enough cells allow it, else on one.
    std::vector<Cell> candidates = Candidates(parity[0], parity[1], below, layer == 0 ? 0 : 2);
    if (static_cast<int>(candidates.size()) < std::min(quota, remaining))
      candidates = Candidates(parity[0], parity[1], below, layer == 0 ? 0 : 1);
    if (candidates.empty()) break;
    std::vector<Cell> chosen = ChooseSymmetric(candidates, std::min(quota, remaining), random);
    if (chosen.empty()) break;
    for (const Cell& cell : chosen) placed.push_back({cell, layer});
    remaining -= static_cast<int>(chosen.size());
    below = std::move(chosen);
  }
  // Whole sets only: drop tiles from the top layer, which covers nothing above it.
  while (placed.size() % 3 != 0) placed.pop_back();
  return placed;
}

// A random order of taps in which every tile is free when it is tapped.
std::vector<size_t> PlanTaps(const Board& board, engine::Random& random) {
  std::vector<int> cover(board.size());
  std::vector<size_t> free;
  for (size_t i = 0; i < board.size(); ++i) {
    cover[i] = board.coverCount(i);
    if (cover[i] == 0) free.push_back(i);
  }
  std::vector<size_t> order;
  while (!free.empty()) {
    const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(free.size())));
    const size_t tile = free[at];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
    order.push_back(tile);
    for (size_t under : board.covers(tile))
      if (--cover[under] == 0) free.push_back(under);
  }
  return order;
}

// Types along the planned taps: each tap continues an open set or opens a new one, keeping at
// most `maxTray` tiles in the planned tray and every open set closable by the taps left.
std::vector<int> AssignTypes(const std::vector<size_t>& taps, const LevelRecipe& recipe,
                             engine::Random& random) {
  constexpr int kMaxTray = 5;
  std::vector<int> specials;
  for (int i = 0; i < recipe.cashSets; ++i) specials.push_back(30);
  for (int i = 0; i < recipe.chestSets; ++i) specials.push_back(31);
  const int kinds = std::clamp(recipe.kinds, 1, game::kLastBanknoteType);
  std::vector<int> pool(game::kLastBanknoteType);
  std::iota(pool.begin(), pool.end(), 1);
  for (int i = static_cast<int>(pool.size()) - 1; i > 0; --i)
    std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(random.Range(0, i + 1))]);
  pool.resize(static_cast<size_t>(kinds));
  std::map<int, int> uses;

  std::vector<int> types(taps.size());
  std::map<int, int> open;  // type -> tiles of its set planned so far (1 or 2)
  int inTray = 0;
  const int total = static_cast<int>(taps.size());
  for (int step = 0; step < total; ++step) {
    const int left = total - step;  // taps left, this one included
    int needed = 0;
    for (const auto& [type, count] : open) needed += 3 - count;
    const bool canOpen = inTray + 1 <= kMaxTray && left - 1 >= needed + 2;
    const bool mustContinue = !canOpen || (left <= needed);
    int type = 0;
    if (!open.empty() && (mustContinue || random.Range(0, 100) < 55)) {
      auto it = open.begin();
      std::advance(it, random.Range(0, static_cast<int>(open.size())));
      type = it->first;
    } else {
      // A special set when one is still due, else the least used banknote type not open.
      const int setsLeft = left / 3;
      if (!specials.empty() &&
          random.Range(0, std::max(1, setsLeft)) < static_cast<int>(specials.size()) &&
          !open.contains(specials.back())) {
        type = specials.back();
        specials.pop_back();
      } else {
        int best = -1;
        for (int candidate : pool) {
          if (open.contains(candidate)) continue;
          if (best < 0 || uses[candidate] < uses[best]) best = candidate;
        }
        type = best;
      }
      ++uses[type];
    }
    types[static_cast<size_t>(step)] = type;
    if (++open[type] == 3) {
      open.erase(type);
      inTray -= 2;
    } else {
      ++inTray;
    }
  }
  std::vector<int> byTile(taps.size());
  for (size_t i = 0; i < taps.size(); ++i) byTile[taps[i]] = types[i];
  return byTile;
}

}  // namespace

game::LevelLayout GenerateLevel(const LevelRecipe& recipe) {
  engine::Random random(recipe.seed);
  const std::vector<Placed> placed = LayOut(recipe.tiles - recipe.tiles % 3, recipe.layers, random);
  game::LevelLayout layout;
  for (const Placed& p : placed) {
    game::SpawnPoint slot;
    slot.pos = CellPosition(p.cell, p.layer);
    slot.type = game::kFirstBanknoteType;  // replaced below once the taps are planned
    layout.pieces.push_back(slot);
  }
  const Board board = Board::FromLayout(layout, nullptr);
  const std::vector<int> types = AssignTypes(PlanTaps(board, random), recipe, random);
  for (size_t i = 0; i < layout.pieces.size(); ++i) layout.pieces[i].type = types[i];
  return layout;
}

}  // namespace levels
