/*
 * Turns a level layout into pooled tiles and controls when the player may touch them. Spawn deals
 * the random types, takes the tiles, sorts them into drawing order and starts the pop-in with
 * colliders off and clicks blocked. The end of the pop-in undoes both. Initialize must run first,
 * since without a pool manager every slot stays empty.
 */
#include "game/play/piece_spawner.h"

#include <algorithm>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "game/play/game_scene.h"
#include "game/play/list_util.h"
#include "game/play/piece.h"
#include "game/play/pool_manager.h"
#include "game/play/raycast.h"

namespace game {

void PieceSpawner::Register(engine::ComponentRegistry& registry) {
  registry.Register<PieceSpawner>("PieceSpawner", nullptr);
}

void PieceSpawner::Initialize() {
  GameScene* scene = GameScene::Instance();
  poolManager = scene ? scene->poolManager : nullptr;
  allPiece.clear();
  engine::LogInfo("PieceSpawner Initialize Done");
}

bool PieceSpawner::ComparePieces(const Piece* a, const Piece* b) {
  const engine::Vec3 pa = a->gameObject().position(), pb = b->gameObject().position();
  // Exact comparison keeps this a strict weak ordering, which the sort requires; a tolerance could
  // make equality non-transitive.
  if (pa.z != pb.z) return pa.z > pb.z;
  if (pa.x != pb.x) return pa.x < pb.x;
  return pa.y > pb.y;
}

void PieceSpawner::DealRandomTypes(const LevelLayout& layout) {
  dealt_.clear();
  // A layout whose groups deal more tiles than it has is refused before anything is dealt.
  if (const std::string problem = LevelLayoutProblem(layout); !problem.empty()) {
    engine::LogError("PieceSpawner: nothing dealt: " + problem);
    return;
  }
  // A layout of explicit types only deals nothing and draws no random numbers.
  const bool dealsRandom = std::any_of(
      layout.pieces.begin(), layout.pieces.end(),
      [](const auto& s) { return s.type == static_cast<int>(PieceType::Piece_Random); });
  if (!dealsRandom) return;
  for (const RandomPieceGroup& group : layout.random) {
    if (!IsValidPieceType(group.type)) {
      engine::LogError("PieceSpawner: random group of unknown type " + std::to_string(group.type));
      continue;
    }
    // A group's count is in sets, not tiles: a count of 2 adds six tiles of its type, and a
    // negative count adds none. Whole sets matter because tiles clear in threes.
    dealt_.insert(dealt_.end(), static_cast<size_t>(std::max(0, group.count)) * 3,
                  static_cast<PieceType>(group.type));
  }
  ListUtil::ShuffleList(dealt_);
}

engine::GameObject* PieceSpawner::SpawnPiecesByLevelItemConfig(const SpawnPoint& slot,
                                                               PieceType type) const {
  if (!poolManager) return nullptr;
  return poolManager->Release(PieceTypeName(type), slot.pos);
}

void PieceSpawner::Spawn(const LevelLayout& layout) {
  allCt = static_cast<int>(layout.pieces.size());
  allPiece.clear();
  allPiece.reserve(layout.pieces.size());
  // When the layout is refused, dealt_ stays empty, so random slots are counted as missing below
  // while slots with an explicit type still spawn.
  DealRandomTypes(layout);

  size_t k = 0;
  int missing = 0;
  for (const SpawnPoint& slot : layout.pieces) {
    PieceType type = static_cast<PieceType>(slot.type);
    if (slot.type == static_cast<int>(PieceType::Piece_Random)) {
      // A slot beyond the dealt types stays empty: any type given to it would
      // leave an incomplete set on the board.
      if (k >= dealt_.size()) {
        ++missing;
        continue;
      }
      type = dealt_[k++];
    }
    // The check is on the slot's own type, as dealt types were already validated while dealing.
    engine::GameObject* tile =
        IsValidPieceType(slot.type) ? SpawnPiecesByLevelItemConfig(slot, type) : nullptr;
    Piece* piece = tile ? tile->GetComponent<Piece>() : nullptr;
    if (!piece) {
      ++missing;
      continue;
    }
    tile->SetEulerAngles(slot.eulerAngles);
    if (slot.pos.z <= kGuideDepth && piece->spriteRenderer)
      piece->spriteRenderer->SetSortingLayerName("Guide");
    allPiece.push_back(piece);
  }
  if (missing > 0) {
    // The count must match the tiles that exist, or the level could never be
    // won.
    engine::LogError("PieceSpawner: " + std::to_string(missing) + " layout slot(s) left empty");
    // With 30 slots and 2 left empty the count becomes 28, so it can still reach 0.
    allCt -= missing;
  }

  // Sorting must precede the numbering below. Each tile gets a distinct order, and cover detection
  // in Piece relies on that: a tile counts as covered only by one with a strictly higher order.
  std::stable_sort(allPiece.begin(), allPiece.end(), ComparePieces);
  nextSortingOrder = 1;
  for (Piece* piece : allPiece) {
    if (piece->spriteRenderer) piece->spriteRenderer->SetSortingOrder(nextSortingOrder);
    ++nextSortingOrder;
    // Tiles start at scale zero and grow, so overlaps are left undetected until the pop-in ends.
    piece->DisableCollider();
  }
  PlaySpawnAnimation();
}

void PieceSpawner::PlaySpawnAnimation() {
  Raycast::canClick = false;
  // A pop-in still running from an earlier spawn would otherwise complete later and open the new
  // board too early.
  spawnSequence_.Kill();
  auto* tweens = world().Service<engine::TweenSystem>();
  const size_t n = allPiece.size();
  // An empty layout has nothing to pop in: the board opens at once.
  if (n == 0 || !tweens) {
    OnSpawnAnimationDone();
    return;
  }
  spawnSequence_ = tweens->NewSequence();
  // With 30 tiles the step is 0.05 s, so the last tile starts at 1.45 s; its own 0.13 s animation
  // ends the pop-in at about 1.58 s.
  const float step = kSpawnSpread / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i)
    spawnSequence_.Insert(0, allPiece[i]->SpawnAnim(step * static_cast<float>(i)));
  spawnSequence_.OnComplete([this] { OnSpawnAnimationDone(); });
}

void PieceSpawner::OnSpawnAnimationDone() {
  // The triggers come on together at full size, letting the next physics step find the covers of
  // the whole board.
  for (Piece* piece : allPiece) piece->EnableColliderAsTrigger();
  Raycast::canClick = true;
}

}  // namespace game
