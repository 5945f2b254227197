#include "game/play/level_layout.h"

#include "sdk/core/string_category.h"

namespace game {

std::string EncodeLevelLayout(const LevelLayout& layout) {
  return VOQ::StringCategory::Compress(nlohmann::json(layout).dump(), true);
}

LevelLayout DecodeLevelLayout(std::string_view levelConfig) {
  return nlohmann::json::parse(VOQ::StringCategory::Decompress(levelConfig, true))
      .get<LevelLayout>();
}

}  // namespace game
