/*
 * Draws whole screens into the software image and compares the result with stored reference
 * pictures. Each test sets the player's state, loads a board if the picture needs one, opens the
 * views, and steps a fixed amount of time so that the animations stop at a known point. The order
 * of these steps is part of the setup, because LoadBoard replaces the level configuration and
 * switches the first-game guide off. The comparison reads the renderer's current image, so it must
 * follow the last frame that is run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/pool/object_pool.h"
#include "engine/render/image.h"
#include "game/play/game_scene.h"
#include "game/play/level_layout.h"
#include "game/play/raycast.h"
#include "game/screens/game_view.h"
#include "game/screens/loading_view.h"
#include "game/screens/main_view.h"
#include "game/screens/text_terms.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "play_screens_fixture.h"
#include "tests/support/reference_image.h"

namespace game::testing {
namespace {

// The root folder is a macro that the build has to define.
const std::filesystem::path kReferences = std::filesystem::path(MATCHVAULT_TEST_DATA) / "screens";

class PlayScreensScreenshotTest : public PlayScreensTest {
 protected:
  // Without this flag the fixture creates no render system, and the frames would leave nothing in
  // the image to compare.
  PlayScreensScreenshotTest() : PlayScreensTest(/*rendering=*/true) {}

  void ExpectMatchesReference(const std::string& name) {
    EXPECT_TRUE(
        engine::testing::MatchesReferenceImage(renderer.target(), kReferences / (name + ".png")));
  }

  // Two layers of banknote tiles.
  static LevelLayout TwoLayers() {
    // The first layer has 5 x 4 = 20 pieces, the second 4 x 3 = 12, shifted by half a step (0.66,
    // 0.82) so that each of its pieces is centred over four below. Types cycle through 1 to 12 and
    // the counter runs on between the layers: the first piece gets 1 + 1 % 12 = 2, the twelfth
    // gets 1, and the second layer starts at 1 + 21 % 12 = 10.
    LevelLayout layout;
    int type = 1;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 4; ++col)
        layout.pieces.push_back(
            {{-1.98f + col * 1.32f, -3.28f + row * 1.64f, 0}, 1 + (type++ % 12), {}});
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 3; ++col)
        layout.pieces.push_back(
            {{-1.32f + col * 1.32f, -2.46f + row * 1.64f, -0.25f}, 1 + (type++ % 12), {}});
    return layout;
  }

  // The shipped game scene, its level 1 laid out as `layout`.
  void LoadBoard(const LevelLayout& layout = TwoLayers()) {
    // Starts from a copy of the fixture's section, so the combo window and prop refills survive
    // while the levels are replaced. The level lists are rebuilt from the new entry before the
    // section is set.
    GameCommonConfig common = *GameConfigSections::common();
    common.levels = {LevelEntry{1, false, EncodeLevelLayout(layout)}};
    common.BuildLevelLists();
    GameConfigSections::Set(common, std::nullopt, std::nullopt);
    GameData::SetGuideGame(false);
    Raycast::canClick = true;

    const engine::PrefabAsset* prefab = nullptr;
    std::string error;
    loader.LoadPrefab("GameScene", [&](const engine::AssetLoadResult<engine::PrefabAsset>& r) {
      prefab = r.asset;
      error = r.error;
    });
    Frame();
    ASSERT_NE(prefab, nullptr) << error;
    engine::GameObject* root = loader.Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    Run(0.1);  // the pools' tiles load
    scene_ = root->GetComponent<GameScene>();
    ASSERT_NE(scene_, nullptr);
  }

  GameScene* scene_ = nullptr;
};

TEST_F(PlayScreensScreenshotTest, TheInGameBarOverABoard) {
  GameData::SetLevel(2);
  GameData::SetPropCount(PropType::Remove, 0);  // shows the video badge
  CurrencyManager::AddCurrency(0, 12.5);
  // The assertions inside LoadBoard end only LoadBoard itself. This wrapper stops the test too,
  // before it uses a scene_ that may still be null.
  ASSERT_NO_FATAL_FAILURE(LoadBoard());
  VOQGameView* bar = Open<VOQGameView>(layers->game);
  ASSERT_NE(bar, nullptr);
  scene_->Init();
  Run(2.0);
  EventCenter::TriggerEvent(TilesClearedEvent);
  EventCenter::TriggerEvent(TilesClearedEvent);
  Run(1.0);  // the shake settles, a third of the window gone
  ExpectMatchesReference("in_game_bar");
}

// The start screen over the in-game bar, with a toast showing above both.
TEST_F(PlayScreensScreenshotTest, TheStartScreenWithAToast) {
  ASSERT_NE(Open<VOQGameView>(layers->game), nullptr);
  ASSERT_NE(Open<VOQMainView>(layers->game), nullptr);
  VOQToastView::Show(TextTerms::Toast::LoadAdFail(), 1.0f);
  // Half of the toast's one second, so it is still open when the picture is taken.
  Run(0.5);
  ExpectMatchesReference("main_view_toast");
}

TEST_F(PlayScreensScreenshotTest, TheLoadingScreenHalfWayThroughItsFirstCycle) {
  ASSERT_NE(Open<VOQLoadingView>(layers->game), nullptr);
  Run(0.5);
  ExpectMatchesReference("loading_view");
}

// The first cash-out guide: the screen darkened but for the cash-out button, the finger under it.
TEST_F(PlayScreensScreenshotTest, TheFirstCashOutGuideOverTheBar) {
  world.RegisterService<engine::AssetLoader>(&loader);
  CurrencyManager::AddCurrency(0, 4);
  ASSERT_NO_FATAL_FAILURE(LoadBoard());
  // Matches the guideLevel of 3 in the fixture's cash-out configuration, and is set before the
  // completed event below is raised.
  GameData::SetLevel(3);
  ASSERT_NE(Open<VOQGameView>(layers->game), nullptr);
  Frame();
  // The event is raised directly; this test does not call Init on the scene.
  GameScene::LoadLevelCompletedEvent.Raise();
  Run(1.0);  // the hole has closed onto the button
  ExpectMatchesReference("cash_out_guide");
  world.UnregisterService<engine::AssetLoader>(&loader);
}

// The first game: the finger on the first of the three tiles to tap.
TEST_F(PlayScreensScreenshotTest, TheFirstGameGuideOnTheBoard) {
  world.RegisterService<engine::AssetLoader>(&loader);
  LevelLayout firstLevel;
  // Two columns and three rows holding two sets of three: type 10 fills the bottom row and the
  // middle right, type 22 the top row and the middle left.
  for (const auto& [x, y, type] : {std::tuple{-0.66f, 0.0f, 22},
                                   {0.66f, 0.0f, 10},
                                   {-0.66f, -1.64f, 10},
                                   {0.66f, -1.64f, 10},
                                   {-0.66f, 1.64f, 22},
                                   {0.66f, 1.64f, 22}})
    firstLevel.pieces.push_back({{x, y, 0}, type, {}});
  ASSERT_NO_FATAL_FAILURE(LoadBoard(firstLevel));
  // Has to come after LoadBoard, which sets this flag to false.
  GameData::SetGuideGame(true);
  ASSERT_NE(Open<VOQGameView>(layers->game), nullptr);
  scene_->Init();
  Run(2.0);
  EXPECT_FALSE(GameData::GetGuideGame()) << "guided once the guide is on the board";
  ExpectMatchesReference("first_game_guide");
  world.UnregisterService<engine::AssetLoader>(&loader);
}

}  // namespace
}  // namespace game::testing
