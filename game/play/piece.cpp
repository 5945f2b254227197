#include "game/play/piece.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/haptics/haptic_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "game/play/pool_manager.h"

namespace game {
namespace {

constexpr const char* kCollectFx = "CollectChessFx";

}  // namespace

void Piece::Register(engine::ComponentRegistry& registry) {
  registry.Register<Piece>("Piece", [](Piece& piece, engine::ComponentProperties& props) {
    int id = static_cast<int>(piece.ID);
    props.Read("id", id);
    if (!IsValidPieceType(id) || id == static_cast<int>(PieceType::Piece_Random))
      return props.Fail("id", "must be a tile type from 1 to 31");
    piece.ID = static_cast<PieceType>(id);
  });
}

void Piece::Awake() {
  CacheParts();
  overlapSet.reserve(8);
}

void Piece::CacheParts() {
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  boxCollider2D = gameObject().GetComponent<engine::BoxCollider2D>();
}

void Piece::DisableCollider() {
  if (!boxCollider2D) return;
  boxCollider2D->SetEnabled(false);
  boxCollider2D->SetIsTrigger(false);
}

void Piece::EnableColliderAsTrigger() {
  if (!boxCollider2D) return;
  boxCollider2D->SetIsTrigger(true);
  boxCollider2D->SetEnabled(true);
}

void Piece::CheckColor() {
  if (spriteRenderer) spriteRenderer->SetColor(IsFree() ? kPieceFreeColor : kPieceCoveredColor);
}

void Piece::ClearOverlapSet() {
  overlapSet.clear();
}

void Piece::OnSpawned() {
  CacheParts();
  if (spriteRenderer) {
    spriteRenderer->SetSortingLayerName("Default");
    spriteRenderer->SetColor(kPieceFreeColor);
  }
  gameObject().SetTag(kTagPiece);
  gameObject().SetLocalScale({0, 0, 0});
  ClearOverlapSet();
}

void Piece::OnDespawned() {
  // A clear or pop-in still running must not reach the object once it serves
  // another level.
  if (auto* tweens = world().Service<engine::TweenSystem>()) tweens->KillTweensOf(gameObject());
  if (spriteRenderer) spriteRenderer->SetColor(kPieceFreeColor);
  gameObject().SetTag(kTagPiece);
  gameObject().SetPosition({0, 0, 0});
  ClearOverlapSet();
}

bool Piece::OrderOf(const engine::Collider2D& other, int& order) {
  if (const auto* piece = other.gameObject().GetComponent<Piece>();
      piece && piece->spriteRenderer) {
    order = piece->spriteRenderer->sortingOrder();
    return true;
  }
  const auto* sprite = other.gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite) return false;
  order = sprite->sortingOrder();
  return true;
}

void Piece::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  int otherOrder = 0;
  if (!spriteRenderer || object.tag() == kTagGuideMask || !OrderOf(other, otherOrder)) return;
  if (otherOrder <= spriteRenderer->sortingOrder() || object.tag() != kTagPiece) return;
  // A collider switched off and on again within one step may report its start
  // twice.
  if (std::find(overlapSet.begin(), overlapSet.end(), &object) == overlapSet.end())
    overlapSet.push_back(&object);
  CheckColor();
}

void Piece::OnTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  int otherOrder = 0;
  if (!spriteRenderer || object.tag() == kTagGuideMask || !OrderOf(other, otherOrder)) return;
  // Whatever the other tile's tag is now: one that moved on to the tray still
  // frees this one.
  if (otherOrder <= spriteRenderer->sortingOrder()) return;
  std::erase(overlapSet, &object);
  CheckColor();
}

engine::Sequence Piece::SpawnAnim(float delay) {
  engine::TweenSystem& tweens = *world().Service<engine::TweenSystem>();
  engine::GameObject& tile = gameObject();
  return tweens.NewSequence()
      .SetTarget(tile)
      .AppendInterval(delay)
      .Append(tweens.Scale(tile, 1.2f, 0.08f))
      .Append(tweens.Scale(tile, 1.0f, 0.05f));
}

void Piece::PlayCollectFx() const {
  if (PoolManager* pools = PoolManager::Of(world()))
    pools->ReleaseFx(kCollectFx, gameObject().position());
}

engine::Sequence Piece::CollectAnim() {
  PlayCollectFx();
  if (spriteRenderer) {
    spriteRenderer->SetSortingOrder(kPieceTrayOrder);
    spriteRenderer->SetColor(kPieceFreeColor);
  }
  // A tile in the tray is covered by nothing. The remove prop may pick a
  // covered tile, and leaving its covers behind would keep them here, grey the
  // tile again once it is taken back and count each cover twice after the
  // take-back's overlaps rebuild.
  ClearOverlapSet();
  engine::TweenSystem& tweens = *world().Service<engine::TweenSystem>();
  engine::GameObject& tile = gameObject();
  return tweens.NewSequence()
      .SetTarget(tile)
      .Append(tweens.Scale(tile, 1.5f, 0.09f))
      .Append(tweens.Scale(tile, 1.0f, 0.2f));
}

engine::Sequence Piece::DisappearAnim() {
  PlayCollectFx();
  engine::TweenSystem& tweens = *world().Service<engine::TweenSystem>();
  engine::GameObject& tile = gameObject();
  return tweens.NewSequence()
      .SetTarget(tile)
      .Append(tweens.Scale(tile, 1.3f, 0.1f))
      .Append(tweens.Scale(tile, 0.0f, 0.1f))
      .OnComplete([this] { OnDisappeared(); });
}

void Piece::OnDisappeared() {
  gameObject().SetActive(false);
  engine::SharedAudio().PlaySound("tileDestroy");
  engine::SharedHaptics().Play(engine::HapticImpact::Medium);
}

}  // namespace game
