/*
 * Builds a playable board in code, with camera, tile and effect pools, spawner, tray and tap
 * handling, so that tests need no scene file. Start feeds a layout in as the config of level 1 and
 * initialises the scene, TapAt sends a tap through the camera and input, and the scene's hooks
 * write what the game reports into log_. Prefs, config and the click flag are global, so the
 * constructor and destructor put them into a known state around each test.
 */
#include "tests/game/play/board_fixture.h"

#include <filesystem>

#include "engine/physics2d/box_collider2d.h"
#include "engine/pool/object_pool.h"
#include "engine/prefs/prefs.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/pool_manager.h"
#include "game/play/raycast.h"

namespace game::testing {

BoardTest::BoardTest() {
  // Opened before the level and the guide flag are set, so that both land in this test's own
  // store.
  engine::SetPlayerPrefs(engine::Prefs::Open(dataDir_ / "prefs.db"));
  GameData::SetLevel(1);
  GameData::SetGuideGame(false);
  // A fixed seed makes random choices repeat from run to run.
  engine::SharedRandom().Seed(7);
  // This flag and the counter below are static and keep their values between tests.
  Raycast::canClick = true;
  PieceSpawner::allCt = 0;

  engine::GameObject& root = world_.CreateObject("GameScene");
  scene_ = &root.AddComponent<GameScene>();
  engine::GameObject& cameraObject = world_.CreateObject("MainCamera", &root);
  cameraObject.SetTag("MainCamera");
  camera_ = &cameraObject.AddComponent<engine::Camera>();
  camera_->SetOrthographicSize(7);

  engine::GameObject& pools = world_.CreateObject("PoolManager", &root);
  pools.AddComponent<PoolManager>();
  auto& pieces = world_.CreateObject("PiecesPool", &pools).AddComponent<engine::ObjectPool>();
  // Starts at 1, so type 0 gets no pool entry.
  for (int type = 1; type < kPieceTypeCount; ++type) {
    // The type is captured by value because the factory is stored and outlives the loop variable;
    // it also captures the fixture, which must outlive any call to it.
    pieces.AddItem(std::string(PieceTypeName(type)), [this, type](engine::GameObject& poolRoot) {
      engine::GameObject& tile = world_.CreateObject(std::string(PieceTypeName(type)), &poolRoot);
      tile.AddComponent<engine::SpriteRenderer>();
      tile.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
      tile.AddComponent<Piece>().ID = static_cast<PieceType>(type);
      return &tile;
    });
  }
  auto& fx = world_.CreateObject("FxPool", &pools).AddComponent<engine::ObjectPool>();
  fx.AddItem("CollectChessFx", [this](engine::GameObject& poolRoot) {
    engine::GameObject& effect = world_.CreateObject("CollectChessFx", &poolRoot);
    effect.AddComponent<PoolReturnTimer>().seconds = 0.5f;
    return &effect;
  });

  world_.CreateObject("PieceSpawner", &root).AddComponent<PieceSpawner>();
  engine::GameObject& tray = world_.CreateObject("Procession", &root);
  tray.AddComponent<Procession>();
  engine::GameObject& crates = world_.CreateObject("Crates", &tray);
  crates.SetPosition({0, -6, 0});
  // Slots run from x -3.0 in steps of 0.85, so Slot_7 sits at 2.95, and they take their height of
  // -6 from the crates object.
  for (int i = 0; i < 8; ++i)
    world_.CreateObject("Slot_" + std::to_string(i), &crates)
        .SetLocalPosition({-3.0f + 0.85f * static_cast<float>(i), 0, 0});
  world_.CreateObject("Raycast", &root).AddComponent<Raycast>();

  scene_->hooks.showToast = [this](std::string_view term, float) {
    log_.toasts.emplace_back(term);
  };
  // Opened and queued popups share one list, with a prefix to tell them apart, so tests can check
  // the order between them.
  scene_->hooks.openPopup = [this](std::string_view view) {
    log_.popups.emplace_back("open " + std::string(view));
  };
  scene_->hooks.queuePopup = [this](std::string_view view) {
    log_.popups.emplace_back("queue " + std::string(view));
  };
  // Writes the event name, a space and the level into the same list as the plain events below.
  scene_->hooks.trackLevel = [this](std::string_view event, int level) {
    log_.tracked.push_back(std::string(event) + " " + std::to_string(level));
  };
  scene_->hooks.track = [this](std::string_view event) { log_.tracked.emplace_back(event); };
  scene_->hooks.raiseEvent = [this](int id) { log_.events.push_back(id); };
}

BoardTest::~BoardTest() {
  GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
  engine::SetPlayerPrefs(nullptr);
  Raycast::canClick = true;
}

void BoardTest::Start(const LevelLayout& layout) {
  GameCommonConfig common;
  // The level number matches the SetLevel(1) in the constructor.
  common.levels = {LevelEntry{1, true, EncodeLevelLayout(layout)}};
  common.BuildLevelLists();
  // The config must be in place before Init, which starts the level from it.
  GameConfigSections::Set(common, std::nullopt, std::nullopt);
  scene_->Init();
}

void BoardTest::TapAt(engine::Vec3 world) {
  const engine::Vec3 screen = camera_->WorldToScreenPoint(world);
  input_.InjectTap(screen.x, screen.y);
  // Steps two frames so that the tap has been handled by the time the caller checks the result.
  frames_.Step(kFrame, 2);
}

Piece& BoardTest::TileAt(size_t slot) const {
  // at() throws on a slot out of range instead of reading past the end.
  return *scene_->pieceSpawner->allPiece.at(slot);
}

std::vector<int> BoardTest::TrayTypes() const {
  std::vector<int> types;
  for (const TrayRecord& r : scene_->procession->piecesInfoList)
    types.push_back(static_cast<int>(r.piece->ID));
  return types;
}

// Wraps after four tiles, each further row 2 lower: with a spacing of 1.5, index 5 lands at x
// -1.5, y 2. Index 20 would reach y -6, the height of the tray slots.
LevelLayout BoardTest::Row(const std::vector<int>& types, float spacing) {
  LevelLayout layout;
  for (size_t i = 0; i < types.size(); ++i)
    layout.pieces.push_back(
        {{-3.0f + spacing * static_cast<float>(i % 4), 4.0f - 2.0f * static_cast<float>(i / 4), 0},
         types[i],
         {}});
  return layout;
}

}  // namespace game::testing
