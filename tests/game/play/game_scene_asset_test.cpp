/*
 * Loads the shipped scene asset through the real loader, lays out a four-tile level on it and
 * plays one tap from screen to tray. Configuration and preferences are set before the world is
 * built, because Init reads the level from them. Prefabs arrive during frames, so the test steps
 * frames between loading, instantiating and Init. The world lives in an inner block, so it is gone
 * before the shared configuration and preferences are cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_loader.h"
#include "engine/content/register_engine_components.h"
#include "engine/input/input_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/pool/object_pool.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween_system.h"
#include "game/play/board_components.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/procession.h"
#include "game/play/raycast.h"
#include "game/ui/widgets.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// The shipped "GameScene" asset, with its tile and effect objects, plays a small level.
TEST(GameSceneAsset, ShippedSceneLaysOutAndTakesATap) {
  const test_support::TempFolder dir("board-game-scene-asset");
  engine::SetPlayerPrefs(engine::Prefs::Open(dir / "prefs.db"));
  GameData::SetLevel(1);
  GameData::SetGuideGame(false);
  Raycast::canClick = true;

  LevelLayout layout;
  // One set of type 30 fills the three slots of type 0. The fourth slot names type 29 itself, and
  // at z -0.25 and y 0.8 it lies nearer than the middle tile of the row and overlaps its upper
  // edge.
  layout.random = {{30, 1}};
  layout.pieces = {{{-1.5f, 0, 0}, 0, {}},
                   {{0, 0, 0}, 0, {}},
                   {{1.5f, 0, 0}, 0, {}},
                   {{0, 0.8f, -0.25f}, 29, {}}};
  GameCommonConfig common;
  common.levels = {LevelEntry{1, false, EncodeLevelLayout(layout)}};
  // Levels are played from the lists built here, so this has to come after levels is filled and
  // before the configuration is handed over.
  common.BuildLevelLists();
  GameConfigSections::Set(common, std::nullopt, std::nullopt);

  {
    engine::World world;
    engine::SoftwareRenderer renderer{720, 1280};
    engine::Textures textures{renderer};
    engine::TtfFont font{renderer};
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
    RegisterBoardComponents(registry);
    RegisterWidgets(registry);
    engine::AssetLoader loader{world, registry};
    world.RegisterService<engine::AssetLoader>(&loader);
    engine::Physics2D physics{world};
    engine::TweenSystem tweens{world};
    engine::InputSystem input{world};
    engine::SteppedFrames frames{world};

    const engine::PrefabAsset* prefab = nullptr;
    std::string error;
    // The callback runs during a later frame, not inside this call, so the locals it captures by
    // reference must outlive the Step below.
    loader.LoadPrefab("GameScene", [&](const engine::AssetLoadResult<engine::PrefabAsset>& r) {
      prefab = r.asset;
      error = r.error;
    });
    frames.Step(1.0 / 60);
    ASSERT_NE(prefab, nullptr) << error;
    engine::GameObject* root = loader.Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    frames.Step(1.0 / 60, 3);  // the pools' prefabs load
    EXPECT_TRUE(engine::ObjectPool::Find(world, "PiecesPool")->IsReady());
    EXPECT_TRUE(engine::ObjectPool::Find(world, "FxPool")->IsReady());

    GameScene* scene = root->GetComponent<GameScene>();
    ASSERT_NE(scene, nullptr);
    // Called only after both pools report ready, since the tiles of the level come out of them.
    scene->Init();
    ASSERT_EQ(scene->pieceSpawner->allPiece.size(), 4u);
    EXPECT_GE(scene->procession->CrateList.size(), 8u);
    // Long enough for the pop-in to end, which is when taps are accepted.
    frames.Run(2.0);
    ASSERT_TRUE(Raycast::canClick);

    // The nearest tile is last in drawing order, so back() is the 29 and index 1 is the middle
    // tile of the row, at x 0.
    Piece& top = *scene->pieceSpawner->allPiece.back();
    EXPECT_EQ(top.ID, PieceType::Piece_29);
    // A sprite still on the plain white texture would mean the tile's own picture was not found.
    EXPECT_NE(top.spriteRenderer->sprite().texture, engine::kWhiteTexture);
    EXPECT_FALSE(scene->pieceSpawner->allPiece[1]->IsFree());  // the cash tile under it
    // Taps are injected in screen coordinates, so the tile's world position goes through the
    // scene's own camera, which also checks that the asset brings a usable main camera.
    const engine::Vec3 screen =
        engine::Camera::Main(world)->WorldToScreenPoint(top.gameObject().position());
    input.InjectTap(screen.x, screen.y);
    frames.Run(1.0);
    ASSERT_EQ(scene->procession->piecesInfoList.size(), 1u);
    EXPECT_EQ(scene->procession->piecesInfoList[0].piece, &top);
    // With the top tile in the tray nothing overlaps the row any more, so the middle tile has to
    // be free again as well.
    for (Piece* p : scene->pieceSpawner->allPiece) {
      if (p != &top) {
        EXPECT_TRUE(p->IsFree());
      }
    }
    // Clears the scene while the loader, physics, tweens and input still exist; they are destroyed
    // at the end of this block.
    world.ReplaceActiveScene("Empty");
  }
  GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
  engine::SetPlayerPrefs(nullptr);
}

}  // namespace
}  // namespace game
