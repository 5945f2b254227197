#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween_system.h"
#include "game/play/game_scene.h"
#include "game/play/level_layout.h"
#include "game/play/piece.h"
#include "game/play/piece_spawner.h"
#include "game/play/procession.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

// What the board asked of the layers above it.
struct HookLog {
  std::vector<std::string> toasts, popups, tracked;
  std::vector<int> events;
};

// A game scene built in code: pools whose tiles are unit squares, a tray with eight slot
// markers, touch input and a main camera, on a world with physics, tweens and input, and with
// fresh preferences. Levels are given as layouts.
class BoardTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  BoardTest();
  ~BoardTest() override;

  // Installs `layout` as level 1 (and every later level), then boots the scene on it.
  void Start(const LevelLayout& layout);
  void Run(double seconds) { frames_.Run(seconds, kFrame); }
  // Runs until the pop-in ended and the board takes taps.
  void FinishPopIn() { Run(PieceSpawner::kSpawnSpread + 0.3); }
  // A press and release at a world point, through the input system.
  void TapAt(engine::Vec3 world);
  Piece& TileAt(size_t slot) const;  // in spawn (drawing) order
  std::vector<int> TrayTypes() const;

  static LevelLayout Row(const std::vector<int>& types, float spacing = 2.0f);

  engine::World world_;
  engine::Physics2D physics_{world_};
  engine::TweenSystem tweens_{world_};
  engine::RoutineRunner routines_{world_};
  engine::InputSystem input_{world_};
  engine::SteppedFrames frames_{world_};
  engine::Camera* camera_ = nullptr;
  GameScene* scene_ = nullptr;
  HookLog log_;

 private:
  const test_support::TempFolder dataDir_{"board"};
};

}  // namespace game::testing
