/*
 * Keeps the three configuration sections in one function-local static and hands out pointers into
 * it. LoadSections and Set both replace the sections and then rebuild the level lists, which
 * GetLevelLayout relies on. An absent section gives a null pointer, so callers test before use,
 * and a pointer should not be kept across a later LoadSections or Set.
 */
#include "game/play/game_config_sections.h"

#include <string>

#include "engine/log/log.h"
#include "sdk/core/voq_sdk.h"

namespace game {
namespace {

struct Sections {
  std::optional<GameCommonConfig> common;
  std::optional<GameRewardConfig> reward;
  std::optional<WheelConfig> wheel;
};

Sections& State() {
  static Sections sections;
  return sections;
}

}  // namespace

void GameConfigSections::LoadSections() {
  const VOQ::VOQSDK& sdk = VOQ::VOQSDK::Instance();
  Sections& sections = State();
  sections.common = sdk.GetExtraConfig<GameCommonConfig>(kCommonModule);
  // The JSON mapping also accepts the two derived lists; the rebuild clears them first, so
  // `levels` alone decides what is played.
  if (sections.common) sections.common->BuildLevelLists();
  sections.reward = sdk.GetExtraConfig<GameRewardConfig>(kRewardModule);
  sections.wheel = sdk.GetExtraConfig<WheelConfig>(kWheelModule);
}

const GameCommonConfig* GameConfigSections::common() {
  return State().common ? &*State().common : nullptr;
}
const GameRewardConfig* GameConfigSections::reward() {
  return State().reward ? &*State().reward : nullptr;
}
const WheelConfig* GameConfigSections::wheel() {
  return State().wheel ? &*State().wheel : nullptr;
}

std::optional<LevelLayout> GameConfigSections::GetLevelLayout(int level) {
  const GameCommonConfig* section = common();
  if (section == nullptr) {
    engine::LogError("Level " + std::to_string(level) +
                     " cannot load: the \"gameCommon\" section is missing");
    return std::nullopt;
  }
  return section->GetLevelLayout(level);
}

void GameConfigSections::Set(std::optional<GameCommonConfig> common,
                             std::optional<GameRewardConfig> reward,
                             std::optional<WheelConfig> wheel) {
  Sections& sections = State();
  sections.common = std::move(common);
  // Must follow the move, because the lists are filled from the section now installed.
  if (sections.common) sections.common->BuildLevelLists();
  sections.reward = std::move(reward);
  sections.wheel = std::move(wheel);
}

}  // namespace game
