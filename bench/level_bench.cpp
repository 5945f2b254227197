// Loading the largest shipped level: the full decode the game runs at each level load (Base64,
// gunzip, JSON into a LevelLayout) next to the raw inflate of the same gzip bytes, so the cost
// of the text layers shows against the decompression itself.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/play/game_common_config.h"
#include "sdk/core/base64.h"
#include "sdk/core/gzip.h"

namespace {

// The "levelConfig" text of the shipped level with the most tiles.
const std::string& LargestLevelText() {
  static const std::string text = [] {
    std::ifstream in(std::string(MATCHVAULT_CONTENT_DIR) + "/sdk/local_network_config.json");
    const auto config = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    std::string best;
    size_t most = 0;
    for (const auto& module : config.at("moduleConfigs")) {
      if (module.value("name", "") != "gameCommon") continue;
      for (const auto& entry : module.at("extraJson").at("levels")) {
        const std::string levelConfig = entry.at("levelConfig").get<std::string>();
        const size_t tiles = game::DecodeLevelLayout(levelConfig).pieces.size();
        if (tiles > most) {
          most = tiles;
          best = levelConfig;
        }
      }
    }
    if (best.empty()) throw std::runtime_error("no shipped level");
    return best;
  }();
  return text;
}

void BM_DecodeLargestLevel(benchmark::State& state) {
  const std::string& text = LargestLevelText();
  size_t tiles = 0;
  for (auto _ : state) {
    const game::LevelLayout layout = game::DecodeLevelLayout(text);
    tiles = layout.pieces.size();
    benchmark::DoNotOptimize(layout.pieces.data());
  }
  state.counters["tiles"] = static_cast<double>(tiles);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeLargestLevel);

void BM_InflateLargestLevel(benchmark::State& state) {
  const std::string gzip = VOQ::Base64Decode(LargestLevelText()).value();
  for (auto _ : state) {
    const auto json = VOQ::GzipDecompress(gzip);
    benchmark::DoNotOptimize(json->data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargestLevelText().size()));
}
BENCHMARK(BM_InflateLargestLevel);

}  // namespace
