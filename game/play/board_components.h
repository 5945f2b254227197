#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the board's component types for object tree files: "GameScene",
// "PoolManager", "PoolReturnTimer", "PieceSpawner", "Procession", "Raycast" and
// "Piece".
void RegisterBoardComponents(engine::ComponentRegistry& registry);

}  // namespace game
