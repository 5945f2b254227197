#include "game/play/pick_planner.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace game {
namespace {

constexpr int kTrayCapacity = 7;

// A depth-first search over which tiles are gone. The tray follows from that set (each type's
// count modulo three), so a set that failed once fails again and is not searched twice.
class Search {
 public:
  Search(const PlanBoard& board, std::span<const int> trayCounts, size_t budget)
      : board_(board), removed_(board.types.size(), false), budget_(budget) {
    int maxType = 0;
    for (int type : board.types) maxType = std::max(maxType, type);
    counts_.assign(
        static_cast<size_t>(std::max<int>(maxType + 1, static_cast<int>(trayCounts.size()))), 0);
    for (size_t t = 0; t < trayCounts.size(); ++t) {
      counts_[t] = trayCounts[t] % 3;
      traySize_ += counts_[t];
    }
    // Fixed per-tile keys make the search repeat exactly from run to run.
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    keys_.resize(board.types.size());
    for (uint64_t& key : keys_) {
      seed ^= seed << 13;
      seed ^= seed >> 7;
      seed ^= seed << 17;
      key = seed;
    }
  }

  bool Run() { return Step(); }
  const std::vector<size_t>& picks() const { return picks_; }

 private:
  bool IsFree(size_t tile) const {
    if (removed_[tile]) return false;
    for (size_t above : board_.coveredBy[tile])
      if (above < removed_.size() && !removed_[above]) return false;
    return true;
  }
  int CountOf(size_t tile) const {
    const int type = board_.types[tile];
    return type >= 0 ? counts_[static_cast<size_t>(type)] : 0;
  }

  bool Step() {
    if (picks_.size() == board_.types.size()) return true;
    if (failed_.contains(hash_) || nodes_ >= budget_) return false;
    std::vector<size_t> moves;
    for (size_t tile = 0; tile < removed_.size(); ++tile)
      if (IsFree(tile)) moves.push_back(tile);
    // Triples first, then tiles joining a type already in the tray.
    std::stable_sort(moves.begin(), moves.end(),
                     [this](size_t a, size_t b) { return CountOf(a) > CountOf(b); });
    for (size_t tile : moves) {
      if (++nodes_ > budget_) return false;
      const int type = board_.types[tile];
      int& count = counts_[static_cast<size_t>(std::max(type, 0))];
      const bool clears = count == 2;
      if (!clears && traySize_ + 1 >= kTrayCapacity) continue;  // the seventh tile would lose
      removed_[tile] = true;
      hash_ ^= keys_[tile];
      picks_.push_back(tile);
      count = clears ? 0 : count + 1;
      traySize_ += clears ? -2 : 1;
      if (Step()) return true;
      traySize_ -= clears ? -2 : 1;
      count = clears ? 2 : count - 1;
      picks_.pop_back();
      hash_ ^= keys_[tile];
      removed_[tile] = false;
    }
    failed_.insert(hash_);
    return false;
  }

  const PlanBoard& board_;
  std::vector<bool> removed_;
  std::vector<int> counts_;
  std::vector<uint64_t> keys_;
  std::vector<size_t> picks_;
  std::unordered_set<uint64_t> failed_;
  uint64_t hash_ = 0;
  int traySize_ = 0;
  size_t nodes_ = 0;
  size_t budget_;
};

}  // namespace

std::vector<size_t> PlanPicks(const PlanBoard& board, std::span<const int> trayCounts,
                              size_t nodeBudget) {
  if (board.types.empty() || board.coveredBy.size() != board.types.size()) return {};
  Search search(board, trayCounts, nodeBudget);
  if (!search.Run()) return {};
  return search.picks();
}

}  // namespace game
