#pragma once

#include <utility>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/play/board_hooks.h"
#include "game/play/notification.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

class BackgroundChange;
class PieceSpawner;
class PoolManager;
class Procession;
class Raycast;

// The controller of the board: owns the pools, the tile spawner, the tray, the
// touch input and the background (found among its children unless set), loads levels behind
// the transition view, announces each loaded level, starts the first-game guide
// and carries out the three props. One per world, reached through Instance().
class GameScene : public engine::Component {
 public:
  // Registers "GameScene" for object tree files (no properties).
  static void Register(engine::ComponentRegistry& registry);
  // The game scene of the current world, or nullptr.
  static GameScene* Instance();

  // Raised after a level's tiles are spawned, then when the level load
  // completes.
  static inline Notification<> LoadLevelEvent;
  static inline Notification<> LoadLevelCompletedEvent;

  PoolManager* poolManager = nullptr;
  PieceSpawner* pieceSpawner = nullptr;
  Procession* procession = nullptr;
  Raycast* raycast = nullptr;
  // The board's background picture, changed by the transition between levels; may be absent.
  BackgroundChange* backgroundChange = nullptr;
  BoardHooks hooks;

  std::vector<std::pair<engine::Vec3, int>> shufflePositions;
  std::vector<engine::GameObject*> shuffleTransforms;

  void Init();
  // Loads the current level again (false) or the next one (true).
  void LoadLevel(bool advance);
  bool Shuffle();
  bool Remove();
  bool Back();

  void OnCutSceneStatus(int status);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadLevelCompleted();
  void CheckGuideGame();
  void RefuseRemove(const char* term);

  engine::Sequence shuffleSequence_;
};

}  // namespace game
