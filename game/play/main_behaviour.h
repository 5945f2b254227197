#pragma once

#include <functional>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/ui/view_status.h"
#include "sdk/core/voq_user_info.h"

namespace engine {
struct PrefabAsset;
class World;
}  // namespace engine

namespace game {

class GameScene;

// The game's entry point, on the boot object of the first scene. Once the loading view is on
// screen it boots in one routine of three steps, each waiting frame by frame for a flag that a
// callback sets: the SDK start, then the game configuration and the "GameScene" asset with its
// board, then the saved sound, music and vibration switches, the end of loading and the music.
// No step has a time-out. Main thread.
class Main : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 45;
  static constexpr int kLoadingViewOrder = 10000;
  static constexpr int kTweenCapacity = 400;
  static constexpr int kSequenceCapacity = 250;
  // The longest timeline a frame builds: the tray's layout, three tweens for each of its slots.
  static constexpr int kTimelineCapacity = 24;

  using SdkStarter = std::function<void(VOQ::OnInitCompleted done)>;

  // Starts the SDK; VOQSDK::Init unless set before the boot object starts.
  SdkStarter sdkStarter;

  bool IsSdkReady() const { return sdkReady_; }
  bool IsBootReady() const { return configLoaded_ && gameSceneLoaded_; }
  // The step the boot routine is in (0, 1, 2), -1 once finished or before it started.
  int step() const { return step_; }
  // The board, once the game scene asset is instantiated.
  GameScene* gameScene() const { return gameScene_; }

  void OnLoadingViewStatus(ViewStatus status);

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine BootRoutine();
  void InitSdk();
  void OnSdkInitCompleted(bool success, const VOQ::VOQUserInfo* user);
  void LoadGameScene();
  void OnGameSceneLoaded(const engine::PrefabAsset& asset);
  engine::Routine InitGameSceneWhenPoolsReady();
  void ApplySavedSwitches() const;

  bool sdkReady_ = false;
  bool configLoaded_ = false;
  bool gameSceneLoaded_ = false;
  bool bootStarted_ = false;
  int step_ = -1;
  GameScene* gameScene_ = nullptr;
};

// Builds the first scene in the active scene of `world`: the three view layers and the boot
// object "Main", which boots once the world runs its first frame.
Main& CreateBootScene(engine::World& world);

}  // namespace game
