// matchvault-levels: writes the game sections of the local network configuration.
//
//   matchvault-levels <local_network_config.json>
//
// Replaces the "gameCommon" (levels, combo, props), "gameReward", "wheel", "currency" and
// "withdraw" modules and keeps every other module as it is. The output depends only on the
// fixed seeds below, so running it again writes the same file. Every level is generated with
// fixed tile types, then searched for a win; a layout without one is drawn again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "game/play/game_common_config.h"
#include "tools/levels/board_rules.h"
#include "tools/levels/level_generator.h"
#include "tools/levels/shipped_levels.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFixedLevels = 30;
constexpr int kLoopLevels = 20;
constexpr uint64_t kSeed = 20240501;
constexpr size_t kNodeBudget = 200'000;  // a tenth of the checker's, so the check has room

// Level n of the fixed list grows from 6 tiles to about 156.
levels::LevelRecipe FixedRecipe(int n) {
  const double t = static_cast<double>(n - 1) / (kFixedLevels - 1);
  levels::LevelRecipe recipe;
  recipe.tiles = 3 * static_cast<int>(std::lround((6 + 150 * std::pow(t, 1.35)) / 3));
  recipe.layers = n <= 2 ? n : std::min(8, 2 + recipe.tiles / 30);
  recipe.kinds = std::clamp(2 + recipe.tiles / 10, 2, 18);
  recipe.cashSets = n >= 4 && n % 3 == 1 ? 1 : 0;
  recipe.chestSets = n >= 6 && n % 4 == 2 ? 1 : 0;
  return recipe;
}

// Replayable levels: 90 to 180 tiles.
levels::LevelRecipe LoopRecipe(int i) {
  levels::LevelRecipe recipe;
  recipe.tiles = 90 + 3 * ((i * 13) % 31);
  recipe.layers = 4 + i % 5;
  recipe.kinds = 12 + i % 8;
  recipe.cashSets = i % 2;
  recipe.chestSets = i % 3 == 0 ? 1 : 0;
  return recipe;
}

game::LevelLayout WinnableLevel(levels::LevelRecipe recipe, uint64_t seed, int id) {
  for (uint64_t attempt = 0; attempt < 100; ++attempt) {
    recipe.seed = seed * 1000 + attempt;
    const game::LevelLayout layout = levels::GenerateLevel(recipe);
    const levels::Board board = levels::Board::FromLayout(layout, nullptr);
    if (board.size() > 0 && levels::Solve(board, kNodeBudget).solved) return layout;
  }
  throw std::runtime_error("no winnable layout for level id " + std::to_string(id));
}

Json LevelEntry(int id, bool isLoop, const game::LevelLayout& layout) {
  return {{"id", id}, {"isLoop", isLoop}, {"levelConfig", game::EncodeLevelLayout(layout)}};
}

Json GameCommon() {
  Json levelList = Json::array();
  int id = 1;
  for (int n = 1; n <= kFixedLevels; ++n, ++id) {
    const game::LevelLayout layout =
        WinnableLevel(FixedRecipe(n), kSeed + static_cast<uint64_t>(id), id);
    std::printf("level id %d: %zu tiles\n", id, layout.pieces.size());
    levelList.push_back(LevelEntry(id, false, layout));
  }
  for (int i = 0; i < kLoopLevels; ++i, ++id) {
    const game::LevelLayout layout =
        WinnableLevel(LoopRecipe(i), kSeed + static_cast<uint64_t>(id), id);
    std::printf("level id %d (replayable): %zu tiles\n", id, layout.pieces.size());
    levelList.push_back(LevelEntry(id, true, layout));
  }
  return {{"levels", levelList},
          {"comboConfig", {{"comboDuration", 5.0}}},
          {"propConfig",
           {{"backFreeTime", 2},
            {"removeFreeTime", 2},
            {"shuffleFreeTime", 2},
            {"backAdTime", 3},
            {"removeAdTime", 3},
            {"shuffleAdTime", 3}}},
          {"rateConfig", {{"rateLevel", 5}}}};
}

Json Tier(double total, double reward, double difference) {
  return {{"total", total}, {"reward", reward}, {"difference", difference}};
}

// Bands of lifetime cash earnings: generous at first, thinner as the player nears a payout.
Json GameReward() {
  return {{"normalChess",
           {{"normalChestReward",
             {Tier(10, 0.3, 0.1), Tier(50, 0.15, 0.05), Tier(100, 0.05, 0.02), Tier(-1, 0.01, 0)}},
            {"rewardCount", 3}}},
          {"cashChess",
           {{"cashChestReward",
             {Tier(10, 1.5, 0.5), Tier(50, 0.8, 0.2), Tier(100, 0.3, 0.1), Tier(-1, 0.05, 0)}},
            {"videoFree", 1},
            {"insSwitch", true}}},
          {"passLevel",
           {{"passLevelReward",
             {Tier(10, 2.0, 0.5), Tier(50, 1.0, 0.3), Tier(100, 0.4, 0.1), Tier(-1, 0.1, 0)}},
            {"multiply", 3},
            {"videoFree", 2},
            {"insSwitch", true}}},
          {"comboChest",
           {{"comboChestReward",
             {Tier(10, 1.0, 0.3), Tier(50, 0.5, 0.1), Tier(100, 0.2, 0.05), Tier(-1, 0.03, 0)}},
            {"multipleValue", {2, 3, 5, 3, 2}},
            {"videoFree", 1},
            {"insSwitch", true}}},
          {"insAdControl", {{"coolDown", 60}, {"freeTime", 3}}}};
}

// Seven slots; the first spins land on modest values.
Json Wheel() {
  static constexpr int kValues[7] = {1, 2, 5, 10, 3, 20, 50};
  static constexpr int kWeights[7] = {30, 25, 15, 6, 20, 3, 1};
  Json items = Json::array();
  for (int i = 0; i < 7; ++i)
    items.push_back({{"id", i + 1}, {"weight", kWeights[i]}, {"value", kValues[i]}});
  return {{"wheelItemConfig", items}, {"presetRewards", {2, 0, 4}}};
}

Json Currency() {
  auto exchange = [](const char* code, double rate, const char* symbol) {
    return Json{{"code", code}, {"exchangeRate", rate}, {"symbol", symbol}};
  };
  return {{"countryExchanges",
           {exchange("US,en", 1, "$"), exchange("BR,pt", 5, "R$"), exchange("ID,id", 15000, "Rp"),
            exchange("RU,ru", 90, "₽"), exchange("MX,es", 17, "MX$")}},
          {"typeConfigs", {{{"type", 0}, {"dotDigits", 2}}}}};
}

// Payout tiers: conditions are (kind, target) with kinds level 0, collect 1, watch 2, login 3.
// The first is reached within about five levels, the second in a long first sitting. Every
// Collect target equals its tier's amount: that is the cash a cash-out takes from the balance.
// Payment types are WithdrawType values; the stand-in device's country (US) offers PayPal (17)
// and Pix (20).
Json Withdraw() {
  auto tier = [](int id, double amount, bool popWheel, Json task) {
    return Json{{"id", id}, {"amount", amount}, {"popWheel", popWheel}, {"task", std::move(task)}};
  };
  auto country = [](const char* code, Json types) {
    return Json{{"country", code}, {"supportType", std::move(types)}};
  };
  return {
      {"withdrawList",
       {tier(1, 10, true, {{0, 5}, {1, 10}}), tier(2, 20, true, {{0, 15}, {1, 20}, {2, 5}}),
        tier(3, 50, false, {{0, 30}, {1, 50}, {2, 15}, {3, 3}}),
        tier(4, 100, false, {{0, 60}, {1, 100}, {2, 30}, {3, 7}})}},
      {"withdrawTypeOfCountry",
       {country("US", {17, 20}), country("BR", {20, 16}), country("ID", {4}), country("RU", {22})}},
      {"guideLevel", 3}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <local_network_config.json>\n", argv[0]);
    return 2;
  }
  try {
    Json config = levels::ReadConfig(argv[1]);
    levels::ModuleForWrite(config, "gameCommon") = GameCommon();
    levels::ModuleForWrite(config, "gameReward") = GameReward();
    levels::ModuleForWrite(config, "wheel") = Wheel();
    levels::ModuleForWrite(config, "currency") = Currency();
    levels::ModuleForWrite(config, "withdraw") = Withdraw();
    levels::WriteConfig(argv[1], config);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
}
