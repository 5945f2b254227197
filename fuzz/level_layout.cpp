// A level layout as the remote configuration could send it, laid out by the real game scene:
// decoded, dealt, spawned from the shipped tile pools and popped in over a few frames. The input
// is the layout's JSON (packed into a "levelConfig" as the backend would), or, when it is no
// JSON, the "levelConfig" text itself. Nothing may crash, hang or exhaust memory.
#include "game/play/level_layout.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/asset_loader.h"
#include "engine/content/register_engine_components.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween_system.h"
#include "game/play/board_components.h"
#include "game/play/game_common_config.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/ui/widgets.h"
#include "sdk/core/string_category.h"

namespace {

// The shipped game scene on a world with the systems a level needs, loaded once.
struct Board {
  engine::World world;
  engine::SoftwareRenderer renderer{72, 128};
  engine::Textures textures{renderer};
  engine::TtfFont font{renderer};
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetLoader> loader;
  engine::Physics2D physics{world};
  engine::TweenSystem tweens{world};
  engine::InputSystem input{world};
  engine::SteppedFrames frames{world};
  game::GameScene* scene = nullptr;

  Board() {
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
    game::RegisterBoardComponents(registry);
    game::RegisterWidgets(registry);
    loader = std::make_unique<engine::AssetLoader>(world, registry);
    world.RegisterService<engine::AssetLoader>(loader.get());
    const engine::PrefabAsset* prefab = nullptr;
    loader->LoadPrefab("GameScene", [&](const engine::AssetLoadResult<engine::PrefabAsset>& r) {
      prefab = r.asset;
    });
    frames.Step(1.0 / 60);
    if (!prefab) __builtin_trap();
    engine::GameObject* root = loader->Instantiate(*prefab);
    frames.Step(1.0 / 60, 3);  // the pools' tile objects load
    scene = root ? root->GetComponent<game::GameScene>() : nullptr;
    if (!scene) __builtin_trap();
  }
};

Board& SetUp() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-layout-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  engine::SetPlayerPrefs(engine::Prefs::Open(folder / "prefs.db"));
  // Nothing is ever saved: the store works from memory once its folder is gone.
  std::filesystem::remove_all(folder);
  game::GameData::SetLevel(1);
  game::GameData::SetGuideGame(false);
  static Board board;
  return board;
}

std::string LevelConfigFrom(std::string_view input) {
  if (!nlohmann::json::accept(input)) return std::string(input);
  return VOQ::StringCategory::Compress(input, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Board& board = SetUp();
  game::GameCommonConfig common;
  common.levels = {game::LevelEntry{
      1, false, LevelConfigFrom(std::string_view(reinterpret_cast<const char*>(data), size))}};
  common.BuildLevelLists();
  game::GameConfigSections::Set(common, std::nullopt, std::nullopt);
  static bool started = false;
  if (!started) {
    board.scene->Init();  // lays out level 1
    started = true;
  } else {
    board.scene->LoadLevel(false);
  }
  board.frames.Step(1.0 / 60, 6);
  return 0;
}
