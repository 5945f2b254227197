// matchvault-levelcheck: checks that every level of a local network configuration can be won.
//
//   matchvault-levelcheck <local_network_config.json>
//
// Each level's layout is decoded as the game decodes it and searched for an order of taps that
// clears the board under the game's rules (covered tiles cannot be taken, a seven-slot tray
// clears sets of three, seven tiles without a set lose). Prints one line per level; exits 1 when
// any level cannot be shown winnable.
#include <cstdio>
#include <exception>

#include "game/play/game_common_config.h"
#include "tools/levels/board_rules.h"
#include "tools/levels/shipped_levels.h"

namespace {

constexpr size_t kNodeBudget = 2'000'000;

bool CheckLevel(const game::LevelEntry& entry) {
  std::string error;
  const levels::Board board =
      levels::Board::FromLayout(game::DecodeLevelLayout(entry.levelConfig), &error);
  if (!error.empty()) {
    std::printf("level id %d: cannot check: %s\n", entry.id, error.c_str());
    return false;
  }
  if (board.size() == 0) {
    std::printf("level id %d: no tiles\n", entry.id);
    return false;
  }
  const levels::SolveResult result = levels::Solve(board, kNodeBudget);
  if (!result.solved || !levels::Replay(board, result.picks)) {
    std::printf("level id %d: %zu tiles: %s\n", entry.id, board.size(),
                result.budgetExhausted ? "no win found within the search budget" : "unwinnable");
    return false;
  }
  std::printf("level id %d: %zu tiles: winnable (%zu nodes)\n", entry.id, board.size(),
              result.nodes);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <local_network_config.json>\n", argv[0]);
    return 2;
  }
  try {
    const nlohmann::ordered_json config = levels::ReadConfig(argv[1]);
    const nlohmann::ordered_json* common = levels::FindModule(config, "gameCommon");
    if (common == nullptr) {
      std::printf("no \"gameCommon\" section\n");
      return 1;
    }
    const auto section = nlohmann::json::parse(common->dump()).get<game::GameCommonConfig>();
    if (section.levels.empty()) {
      std::printf("\"gameCommon\" has no levels\n");
      return 1;
    }
    bool ok = true;
    for (const game::LevelEntry& entry : section.levels) ok = CheckLevel(entry) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
}
