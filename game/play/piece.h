#pragma once

#include <vector>

#include "engine/physics2d/box_collider2d.h"
#include "engine/pool/pool_notified.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/play/piece_type.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Object tags telling where a tile is.
inline constexpr const char* kTagPiece = "Piece";                // on the board
inline constexpr const char* kTagInProcession = "InProcession";  // in the tray (or cleared)
inline constexpr const char* kTagGuideMask = "GuideMask";        // the first-game guide

inline constexpr engine::Color kPieceFreeColor{1, 1, 1, 1};
inline constexpr engine::Color kPieceCoveredColor{0.5f, 0.5f, 0.5f, 1};
// The sorting order of a tile on its way into the tray and inside it: above
// every board tile.
inline constexpr int kPieceTrayOrder = 1000;

// The behaviour of every tile: its type, the tiles drawn above it that overlap
// it (a covered tile is grey and cannot be tapped), its reset on leaving and
// entering the pool, and the pop-in, pick and clear animations. The object also
// carries a SpriteRenderer and a BoxCollider2D, used as a trigger for cover
// detection and as the tap target.
class Piece : public engine::Component, public engine::PoolNotified {
 public:
  // Registers "Piece" for object tree files: {"id": 7} (a PieceType number).
  static void Register(engine::ComponentRegistry& registry);

  PieceType ID = PieceType::Piece_1;
  // The tiles that overlap this one and are drawn above it; empty when the tile
  // is free.
  std::vector<engine::GameObject*> overlapSet;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::BoxCollider2D* boxCollider2D = nullptr;

  bool IsFree() const { return overlapSet.empty(); }
  // Switches the collider off (dropping its overlaps) or back on as a trigger,
  // so cover detection rebuilds the overlaps around the tile at the next
  // physics step.
  void DisableCollider();
  void EnableColliderAsTrigger();

  void CheckColor();
  void ClearOverlapSet();

  // Each starts playing at once; the caller may chain the returned sequence or
  // wait for it.
  engine::Sequence SpawnAnim(float delay);
  engine::Sequence CollectAnim();
  engine::Sequence DisappearAnim();

  void OnSpawned() override;
  void OnDespawned() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void Awake() override;

 private:
  void CacheParts();
  // The sorting order of another collider's tile; false when it draws no
  // sprite.
  static bool OrderOf(const engine::Collider2D& other, int& order);
  void PlayCollectFx() const;
  void OnDisappeared();
};

}  // namespace game
