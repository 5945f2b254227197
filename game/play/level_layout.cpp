/*
 * Turns a level's board into its "levelConfig" text and back: JSON, then compressed Base64.
 * Decoding runs through the from_json functions, which range-check whole numbers, and then refuses
 * a layout whose random groups deal more tiles than it has.
 */
#include "game/play/level_layout.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "sdk/core/string_category.h"

namespace game {
namespace {

int IntField(const nlohmann::json& j, const char* key, int fallback) {
  const auto found = j.find(key);
  if (found == j.end()) return fallback;
  if (found->is_number_integer()) {
    const auto value = found->get<int64_t>();
    // An unsigned value above the int64 range would wrap, 18446744073709551615 becoming -1, so
    // unsigned numbers are compared as uint64 instead. Numbers like 3.0 are floats to the JSON
    // library and never get here; they end at the throw.
    if (found->is_number_unsigned() ? found->get<uint64_t>() <= INT32_MAX
                                    : value >= INT32_MIN && value <= INT32_MAX)
      return static_cast<int>(value);
  }
  throw std::out_of_range("\"" + std::string(key) + "\" is " + found->dump() +
                          ", not a whole number within the range of an int");
}

}  // namespace

void to_json(nlohmann::json& j, const RandomPieceGroup& group) {
  j = {{"type", group.type}, {"count", group.count}};
}

void from_json(const nlohmann::json& j, RandomPieceGroup& group) {
  const RandomPieceGroup defaults;
  group.type = IntField(j, "type", defaults.type);
  group.count = IntField(j, "count", defaults.count);
}

void to_json(nlohmann::json& j, const SpawnPoint& slot) {
  j = {{"pos", slot.pos}, {"type", slot.type}, {"eulerAngles", slot.eulerAngles}};
}

void from_json(const nlohmann::json& j, SpawnPoint& slot) {
  const SpawnPoint defaults;
  slot.pos = j.value("pos", defaults.pos);
  slot.type = IntField(j, "type", defaults.type);
  slot.eulerAngles = j.value("eulerAngles", defaults.eulerAngles);
}

int64_t DealtTileCount(const LevelLayout& layout) {
  int64_t dealt = 0;
  // Two groups with counts 2 and -1 deal 6 tiles: a negative count adds nothing and takes nothing
  // from the others.
  for (const RandomPieceGroup& group : layout.random)
    dealt += std::max<int64_t>(0, group.count) * 3;
  return dealt;
}

std::string LevelLayoutProblem(const LevelLayout& layout) {
  const int64_t dealt = DealtTileCount(layout);
  const auto tiles = static_cast<int64_t>(layout.pieces.size());
  // Dealing fewer than the layout holds is accepted; 12 dealt to 10 tiles is a problem.
  if (dealt <= tiles) return {};
  return "its random groups deal " + std::to_string(dealt) + " tiles to a layout of " +
         std::to_string(tiles);
}

std::string EncodeLevelLayout(const LevelLayout& layout) {
  return VOQ::StringCategory::Compress(nlohmann::json(layout).dump(), true);
}

LevelLayout DecodeLevelLayout(std::string_view levelConfig) {
  // The size limit is passed to the inflating step, so oversized text never reaches the parser.
  LevelLayout layout = nlohmann::json::parse(
                           VOQ::StringCategory::Decompress(levelConfig, true, kMaxLevelLayoutBytes))
                           .get<LevelLayout>();
  if (const std::string problem = LevelLayoutProblem(layout); !problem.empty())
    throw std::invalid_argument("the layout is refused: " + problem);
  return layout;
}

}  // namespace game
