#pragma once

#include "engine/math/vec.h"

namespace engine {
class World;
}

namespace game {

class GameScene;

// Connects the board to the layers above it: the event bus, the popup layer, the transition
// view and the toasts on the toast layer, analytics, the combo display and the board-to-canvas
// mapping. A transition view whose layout the content does not hold lays the level out at
// once, so a level load never waits on a missing view.
void ConnectSceneHooks(GameScene& scene);

}  // namespace game

namespace game {

// A board point seen by the board camera, as a point of a screen-sized canvas (pixels,
// bottom-left origin); the point unchanged when there is no camera.
engine::Vec3 BoardPointOnCanvas(const engine::World& world, engine::Vec3 board);

}  // namespace game
