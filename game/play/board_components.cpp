/*
 * Hands the caller's registry to each board component type's own static Register in turn, and
 * keeps no state of its own.
 */
#include "game/play/board_components.h"

#include "game/play/game_scene.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/pool_manager.h"
#include "game/play/procession.h"
#include "game/play/raycast.h"

namespace game {

void RegisterBoardComponents(engine::ComponentRegistry& registry) {
  // A new board component type needs its own line here to be registered by this call.
  GameScene::Register(registry);
  PoolManager::Register(registry);
  PoolReturnTimer::Register(registry);
  PieceSpawner::Register(registry);
  Procession::Register(registry);
  Raycast::Register(registry);
  Piece::Register(registry);
}

}  // namespace game
