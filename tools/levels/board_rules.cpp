/*
 * Turns a level layout into a graph of which tile lies on which, then looks for a winning order of
 * taps by depth-first search. FromLayout builds the graph, Solve runs a Search over it, and Replay
 * checks an order with its own bookkeeping, sharing only the Board and the tray capacity with the
 * search. Tiles are identified by their slot index in the layout, not by drawing order. Search
 * keeps one mutable state: a pick changes it, and a branch that fails restores it before the next
 * pick.
 */
#include "tools/levels/board_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_set>

#include "game/play/piece_type.h"

namespace levels {
namespace {

// Tiles overlap when their footprints share area; touching edges do not count.
bool Overlap(const engine::Vec3& a, const engine::Vec3& b) {
  // Without the slack, float rounding could make tiles placed exactly one tile size apart count as
  // overlapping.
  constexpr float kSlack = 1e-4f;
  return std::fabs(a.x - b.x) < game::kTileSize.x - kSlack &&
         std::fabs(a.y - b.y) < game::kTileSize.y - kSlack;
}

// The spawner's drawing order: farther first, then left to right, then top to bottom.
bool DrawnBefore(const engine::Vec3& a, const engine::Vec3& b) {
  if (a.z != b.z) return a.z > b.z;
  if (a.x != b.x) return a.x < b.x;
  return a.y > b.y;
}

using Tray = std::array<uint8_t, game::kPieceTypeCount>;

// Refers to the board without copying it, so the board must outlive the search. Tray counts stay
// within 0 to 2, because a third tile clears the set; hence three keys per type.
struct Search {
  const Board& board;
  size_t budget;
  std::vector<int> cover;  // remaining cover per tile
  std::vector<bool> taken;
  Tray tray{};
  int trayCount = 0;
  size_t left;
  std::vector<size_t> picks;
  std::vector<uint64_t> tileKeys;
  std::array<std::array<uint64_t, 3>, game::kPieceTypeCount> trayKeys{};
  // XOR of the keys of taken tiles and of tray count changes, so the same position reached by
  // different tap orders has the same hash and is searched once.
  uint64_t hash = 0;
  std::unordered_set<uint64_t> failed;
  size_t nodes = 0;
  bool exhausted = false;

  static uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  }

  explicit Search(const Board& b, size_t nodeBudget)
      : board(b), budget(nodeBudget), cover(b.size()), taken(b.size()), left(b.size()) {
    for (size_t i = 0; i < b.size(); ++i) {
      cover[i] = b.coverCount(i);
      tileKeys.push_back(Mix(i + 1));
    }
    // Mix is one-to-one, and the offset keeps these inputs apart from the tile inputs, which start
    // at 1, on boards of up to a million tiles.
    for (size_t t = 0; t < trayKeys.size(); ++t)
      for (size_t c = 0; c < 3; ++c) trayKeys[t][c] = Mix(1'000'003 + t * 3 + c);
  }

  // Swaps the old count's key for the new one, so setting the old count again also restores the
  // hash.
  void SetTray(int type, int count) {
    hash ^= trayKeys[static_cast<size_t>(type)][tray[static_cast<size_t>(type)]];
    tray[static_cast<size_t>(type)] = static_cast<uint8_t>(count);
    hash ^= trayKeys[static_cast<size_t>(type)][static_cast<size_t>(count)];
  }

  // Order of trial: a tile completing a set, then one pairing, then a new type; ties broken by
  // how many tiles the pick uncovers.
  std::vector<size_t> Moves() const {
    std::vector<size_t> free;
    for (size_t i = 0; i < board.size(); ++i)
      if (!taken[i] && cover[i] == 0) free.push_back(i);
    auto rank = [&](size_t tile) {
      const int inTray = tray[static_cast<size_t>(board.type(tile))];
      int freed = 0;
      // A remaining cover of 1 means this tile is the last one lying on it.
      for (size_t under : board.covers(tile))
        if (cover[under] == 1) ++freed;
      return std::pair(-inTray, -freed);
    };
    std::stable_sort(free.begin(), free.end(),
                     [&](size_t a, size_t b) { return rank(a) < rank(b); });
    return free;
  }

  bool Run() {
    if (left == 0) return true;
    // A finished board returns before this count, so a win on 6 tiles without backtracking takes 6
    // nodes.
    if (++nodes > budget) {
      exhausted = true;
      return false;
    }
    if (failed.contains(hash)) return false;
    for (size_t tile : Moves()) {
      const int type = board.type(tile);
      const int inTray = tray[static_cast<size_t>(type)];
      // A tile of a new kind into a tray of six without a pair of it fills the tray: lost.
      if (inTray < 2 && trayCount + 1 >= kTrayCapacity) continue;
      taken[tile] = true;
      --left;
      hash ^= tileKeys[tile];
      for (size_t under : board.covers(tile)) --cover[under];
      const int trayBefore = trayCount;
      if (inTray == 2) {
        // The third tile never stays in the tray: with six tiles held, completing a set leaves
        // four.
        SetTray(type, 0);
        trayCount -= 2;
      } else {
        SetTray(type, inTray + 1);
        ++trayCount;
      }
      picks.push_back(tile);
      // A win returns without undoing anything, which leaves the whole winning order in `picks`.
      if (Run()) return true;
      picks.pop_back();
      trayCount = trayBefore;
      SetTray(type, inTray);
      for (size_t under : board.covers(tile)) ++cover[under];
      hash ^= tileKeys[tile];
      ++left;
      taken[tile] = false;
      // Must come before the insert below: a position cut short by the budget has not been shown
      // to be lost.
      if (exhausted) return false;
    }
    failed.insert(hash);
    return false;
  }
};

}  // namespace

Board Board::FromLayout(const game::LevelLayout& layout, std::string* error) {
  Board board;
  const size_t n = layout.pieces.size();
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  // Slots at equal positions keep their layout order, so of slots 2 and 5 at one spot, 5 lies on
  // 2.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return DrawnBefore(layout.pieces[a].pos, layout.pieces[b].pos);
  });
  std::vector<size_t> rank(n);
  // Inverts the order: rank[slot] is the slot's place in the drawing sequence.
  for (size_t i = 0; i < n; ++i) rank[order[i]] = i;

  board.covers_.resize(n);
  board.cover_counts_.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const game::SpawnPoint& slot = layout.pieces[i];
    if (!game::IsValidPieceType(slot.type) || slot.type == 0) {
      if (error) *error = "slot " + std::to_string(i) + " has no fixed tile type";
      return {};
    }
    board.types_.push_back(slot.type);
    for (size_t j = 0; j < n; ++j) {
      if (i == j || rank[i] <= rank[j]) continue;
      if (Overlap(slot.pos, layout.pieces[j].pos)) {
        board.covers_[i].push_back(j);
        ++board.cover_counts_[j];
      }
    }
  }
  return board;
}

SolveResult Solve(const Board& board, size_t nodeBudget) {
  Search search(board, nodeBudget);
  SolveResult result;
  result.solved = search.Run();
  result.budgetExhausted = !result.solved && search.exhausted;
  result.nodes = search.nodes;
  if (result.solved) result.picks = std::move(search.picks);
  return result;
}

bool Replay(const Board& board, const std::vector<size_t>& picks) {
  std::vector<int> cover(board.size());
  std::vector<bool> taken(board.size());
  for (size_t i = 0; i < board.size(); ++i) cover[i] = board.coverCount(i);
  Tray tray{};
  int trayCount = 0;
  for (size_t tile : picks) {
    if (tile >= board.size() || taken[tile] || cover[tile] != 0) return false;
    taken[tile] = true;
    for (size_t under : board.covers(tile)) --cover[under];
    const size_t type = static_cast<size_t>(board.type(tile));
    ++trayCount;
    // The set is cleared before the capacity test, so a seventh tile that completes a set leaves
    // four and play goes on.
    if (++tray[type] == 3) {
      tray[type] = 0;
      trayCount -= 3;
    } else if (trayCount >= kTrayCapacity) {
      return false;
    }
  }
  // No tile can be taken twice above, so equal sizes mean the whole board was taken.
  return picks.size() == board.size();
}

}  // namespace levels
