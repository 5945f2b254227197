/*
 * Runs the tile board from setup through level loads to the three props. A load goes from
 * LoadLevel through an optional transition view to OnCutSceneStatus, which spawns the tiles for
 * the level saved in GameData and then raises the two static events. Init has to come first, since
 * it finds the parts that the props use without a check. Shuffle and Remove switch touch off
 * through the shared Raycast::canClick and give it back when they end.
 */
#include "game/play/game_scene.h"

#include <numeric>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/list_util.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/pool_manager.h"
#include "game/play/procession.h"
#include "game/play/raycast.h"
#include "game/ui/background_change.h"

namespace game {
namespace {

// Seconds on the shuffle's timeline. A move takes 0.25, so gathering runs from 0.1 to 0.35 and
// dealing from 0.4 to 0.65, before the colliders return at 0.7. A longer move needs the later
// marks pushed back, or the phases overlap.
constexpr float kShuffleGatherAt = 0.1f;
constexpr float kShuffleDealAt = 0.4f;
constexpr float kShuffleMoveSeconds = 0.25f;
constexpr float kShuffleSettleAt = 0.7f;

}  // namespace

void GameScene::Register(engine::ComponentRegistry& registry) {
  registry.Register<GameScene>("GameScene", nullptr);
}

GameScene* GameScene::Instance() {
  const engine::World* world = engine::World::Current();
  return world ? world->Service<GameScene>() : nullptr;
}

void GameScene::Awake() {
  world().RegisterService<GameScene>(this);
}

void GameScene::OnDestroy() {
  world().UnregisterService<GameScene>(this);
}

void GameScene::Init() {
  world().RegisterService<GameScene>(this);
  const engine::GameObject& self = gameObject();
  if (!poolManager) poolManager = self.GetComponentInChildren<PoolManager>(true);
  if (!pieceSpawner) pieceSpawner = self.GetComponentInChildren<PieceSpawner>(true);
  if (!procession) procession = self.GetComponentInChildren<Procession>(true);
  if (!raycast) raycast = self.GetComponentInChildren<Raycast>(true);
  if (!backgroundChange) backgroundChange = self.GetComponentInChildren<BackgroundChange>(true);
  if (!poolManager || !pieceSpawner || !procession || !raycast) {
    engine::LogError("GameScene: the scene lacks its pools, spawner, tray or touch input");
    return;
  }
  shufflePositions.reserve(256);
  shuffleTransforms.reserve(256);
  poolManager->Initialize();
  procession->Initialize();
  pieceSpawner->Initialize();
  raycast->Initialize();
  // Comes last, because it empties the pools and spawns at once when no transition view is hooked
  // up.
  LoadLevel(false);
}

void GameScene::LoadLevel(bool advance) {
  if (hooks.raiseEvent) hooks.raiseEvent(kLevelLoadStartedEvent);
  // The new level is stored before the transition opens, because OnCutSceneStatus reads it back:
  // from level 4, advancing stores 5 and the layout of 5 is asked for.
  if (advance) GameData::SetLevel(GameData::GetLevel() + 1);
  if (poolManager) poolManager->DespawnAll();
  if (hooks.openCutScene)
    hooks.openCutScene([this](int status) { OnCutSceneStatus(status); });
  else
    OnCutSceneStatus(kViewStatusBusinessCompleted);
}

void GameScene::OnCutSceneStatus(int status) {
  // Other statuses of the view are ignored. Each completed status spawns a board, so the view has
  // to send it once per load.
  if (status != kViewStatusBusinessCompleted || !pieceSpawner) return;
  // Without a layout (no "gameCommon", no levels) the error is logged and the load stops.
  const std::optional<LevelLayout> layout =
      GameConfigSections::GetLevelLayout(GameData::GetLevel());
  if (!layout) return;
  pieceSpawner->Spawn(*layout);
  LoadLevelEvent.Raise();
  LoadLevelCompleted();
}

void GameScene::LoadLevelCompleted() {
  LoadLevelCompletedEvent.Raise();
  if (hooks.trackLevel) hooks.trackLevel("game_level_enter", GameData::GetLevel());
  CheckGuideGame();
}

void GameScene::CheckGuideGame() {
  if (GameData::GetLevel() != 1 || !GameData::GetGuideGame()) return;
  auto* loader = world().Service<engine::AssetLoader>();
  if (!loader) return;
  loader->LoadPrefab("GuideMask", [this, loader](const auto& result) {
    if (!result.ok()) {
      engine::LogError(result.error);
      return;
    }
    const bool shown = loader->Instantiate(*result.asset) != nullptr;
    // The asset is released on both outcomes, and only after Instantiate has used it. A failed
    // start leaves the flag set, so the next load of level 1 tries again.
    loader->Release(result.asset);
    if (!shown) return;
    // The first game counts as guided only once its guide is on the board.
    GameData::SetGuideGame(false);
    if (hooks.track) hooks.track("guide_game_tips");
  });
}

bool GameScene::Shuffle() {
  Raycast::canClick = false;
  shufflePositions.clear();
  shuffleTransforms.clear();
  for (Piece* piece : pieceSpawner->allPiece) {
    engine::GameObject& tile = piece->gameObject();
    if (!tile.activeSelf() || tile.tag() != kTagPiece) continue;
    const int order = piece->spriteRenderer ? piece->spriteRenderer->sortingOrder() : 0;
    // Position and drawing order travel as one pair, so a tile dealt into a slot also takes that
    // slot's order: a tile of order 3 landing in a slot of order 7 is drawn at 7.
    shufflePositions.emplace_back(tile.position(), order);
    shuffleTransforms.push_back(&tile);
  }
  ListUtil::ShuffleList(shufflePositions);

  auto* tweens = world().Service<engine::TweenSystem>();
  if (!tweens) {
    Raycast::canClick = true;
    return true;
  }
  shuffleSequence_.Complete();
  shuffleSequence_ = tweens->NewSequence();
  // Colliders go off and the overlap sets are emptied before anything moves, so the pile at the
  // centre does not count as overlaps. The callbacks read the member lists because they run after
  // Shuffle has returned.
  shuffleSequence_.InsertCallback(0, [this] {
    for (size_t i = 0; i < shuffleTransforms.size(); ++i) {
      Piece* piece = shuffleTransforms[i]->GetComponent<Piece>();
      piece->DisableCollider();
      if (piece->spriteRenderer) piece->spriteRenderer->SetSortingOrder(shufflePositions[i].second);
      piece->ClearOverlapSet();
    }
  });
  for (size_t i = 0; i < shuffleTransforms.size(); ++i) {
    engine::GameObject& tile = *shuffleTransforms[i];
    shuffleSequence_.Insert(kShuffleGatherAt, tweens->Move(tile, {0, 0, 0}, kShuffleMoveSeconds))
        .Insert(kShuffleDealAt, tweens->Move(tile, shufflePositions[i].first, kShuffleMoveSeconds));
  }
  shuffleSequence_.InsertCallback(kShuffleSettleAt, [this] {
    for (engine::GameObject* tile : shuffleTransforms)
      tile->GetComponent<Piece>()->EnableColliderAsTrigger();
  });
  shuffleSequence_.OnComplete([] { Raycast::canClick = true; });
  return true;
}

// Every refusal of Remove ends here, which is what gives touch back after a false result.
void GameScene::RefuseRemove(const char* term) {
  if (hooks.showToast) hooks.showToast(term, 1.0f);
  Raycast::canClick = true;
}

bool GameScene::Remove() {
  Raycast::canClick = false;
  const int free = Procession::capacity - static_cast<int>(procession->piecesInfoList.size());
  if (free <= 0) {
    RefuseRemove("Script/Toast/Prop/Remove");
    return false;
  }
  const auto& records = procession->records;
  if (std::accumulate(records.begin(), records.end(), 0) == 0) {
    RefuseRemove("Script/Toast/Prop/Remove1");
    return false;
  }
  // Finds the lowest type that can be completed to three within the free places. With one place
  // free, a type held once needs two and is skipped, while a later type held twice needs one and
  // is chosen.
  for (size_t type = 0; type < records.size(); ++type) {
    const int count = records[type];
    const int need = 3 - count;
    if (count < 1 || need > free) continue;
    if (type == static_cast<size_t>(PieceType::Piece_Random) || count >= 3) break;
    int added = 0;
    for (Piece* piece : pieceSpawner->allPiece) {
      if (added == need) break;
      if (static_cast<size_t>(piece->ID) != type || piece->gameObject().tag() == kTagInProcession)
        continue;
      procession->AddToList(*piece);
      ++added;
    }
    // Nothing moved: the prop must not be spent.
    if (added == 0) break;
    Raycast::canClick = true;
    return true;
  }
  RefuseRemove("Script/Toast/Prop/Remove");
  return false;
}

bool GameScene::Back() {
  return procession->BackToCheckerboard();
}

}  // namespace game
