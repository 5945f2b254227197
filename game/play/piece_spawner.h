#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/play/level_layout.h"
#include "game/play/piece_type.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

class Piece;
class PoolManager;

// Lays a level's layout out as tiles: deals the random types in sets of three,
// takes each tile from the pieces pool at its slot, hands out drawing orders by
// depth (farthest first) and plays the pop-in, after which the board opens to
// touch. Keeps the level's tile list and the count of tiles not yet in the
// tray.
class PieceSpawner : public engine::Component {
 public:
  // Registers "PieceSpawner" for object tree files (no properties).
  static void Register(engine::ComponentRegistry& registry);

  // Tiles of the current level not yet in the tray; 0 means the board is empty.
  static inline int allCt = 0;
  // The whole pop-in lasts this long from the first tile's start to the last
  // one's.
  static constexpr float kSpawnSpread = 1.5f;

  int nextSortingOrder = 1;
  // Every tile of the current level (also those in the tray or cleared), in
  // drawing order.
  std::vector<Piece*> allPiece;
  PoolManager* poolManager = nullptr;

  void Initialize();
  void Spawn(const LevelLayout& layout);
  // The tile of the slot's type from the pieces pool at the slot's position, or
  // nullptr.
  engine::GameObject* SpawnPiecesByLevelItemConfig(const SpawnPoint& slot, PieceType type) const;

  // Far tiles first; on one depth left to right, then top to bottom.
  static bool ComparePieces(const Piece* a, const Piece* b);

 private:
  void DealRandomTypes(const LevelLayout& layout);
  void PlaySpawnAnimation();
  void OnSpawnAnimationDone();

  std::vector<PieceType> dealt_;
  engine::Sequence spawnSequence_;
};

}  // namespace game
