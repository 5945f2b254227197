#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "sdk/core/vector_json_converter.h"

namespace game {

// The footprint of one board tile in world units (the tile art is 128 x 160 pixels at 100 pixels
// per unit). Shipped layouts are designed on it: tiles of one layer keep a small gap, tiles of
// neighbouring layers overlap by about half a tile.
inline constexpr engine::Vec2 kTileSize{1.28f, 1.60f};

// Tiles of a layout slot at this depth or nearer are drawn on the "Guide" sorting layer.
inline constexpr float kGuideDepth = -5.0f;

// Types dealt to the slots of type 0: `count` sets of three of `type`.
struct RandomPieceGroup {
  int type = 1;
  int count = 1;
};

// One tile of a layout: its world position (z is the depth, larger is farther), its PieceType
// (0 = dealt from the layout's random groups) and its rotation in degrees.
struct SpawnPoint {
  engine::Vec3 pos;
  int type = 0;
  engine::Vec3 eulerAngles;
};

// A level's board, as the level entry's "levelConfig" carries it.
struct LevelLayout {
  std::vector<RandomPieceGroup> random;
  std::vector<SpawnPoint> pieces;
};

// Absent keys keep the defaults above. A "type" or "count" that is not a whole number within the
// range of an int is refused (std::out_of_range) rather than converted.
void to_json(nlohmann::json& j, const RandomPieceGroup& group);
void from_json(const nlohmann::json& j, RandomPieceGroup& group);
void to_json(nlohmann::json& j, const SpawnPoint& slot);
void from_json(const nlohmann::json& j, SpawnPoint& slot);
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelLayout, random, pieces)

// The most a "levelConfig" may inflate to: far above any real board (a few hundred tiles take
// tens of kilobytes), far below what would strain the device.
inline constexpr size_t kMaxLevelLayoutBytes = 1 << 20;

// The tile types the layout's random groups deal (3 per set; a count of 0 or less deals
// none), counted wide so that no count can overflow.
int64_t DealtTileCount(const LevelLayout& layout);
// Why the layout cannot be laid out, or empty when it can: its random groups deal more tiles
// than the layout has, so dealing them would cost memory and time for tiles that can never
// reach the board.
std::string LevelLayoutProblem(const LevelLayout& layout);

// The layout's JSON, gzip-compressed and Base64-encoded: the "levelConfig" text.
std::string EncodeLevelLayout(const LevelLayout& layout);
// The reverse. Throws std::invalid_argument for text that is not Base64 of gzip or for a layout
// with a LevelLayoutProblem, std::length_error for text that inflates beyond
// kMaxLevelLayoutBytes, and nlohmann::json::exception for JSON that is not a layout.
LevelLayout DecodeLevelLayout(std::string_view levelConfig);

}  // namespace game
