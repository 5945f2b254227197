/*
 * Boots the game once the loading view is up, or at once when the content has none. BootRoutine is
 * the spine: it waits for the SDK, loads the configuration, starts loading the game scene and
 * opens the views, then waits again before applying the saved switches and starting the music.
 * Callbacks and a second routine work beside it and report through member flags. Preferences are
 * saved on pause and on quit.
 */
#include "game/play/main_behaviour.h"

#include <memory>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_player.h"
#include "engine/haptics/haptic_player.h"
#include "engine/log/log.h"
#include "engine/pool/object_pool.h"
#include "engine/prefs/prefs.h"
#include "engine/routine/routine_runner.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "game/play/currency_manager.h"
#include "game/play/game_ads.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/pool_manager.h"
#include "game/play/scene_hooks.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/loading_view.h"
#include "game/ui/view_layers.h"
#include "sdk/ads/ad.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_sdk.h"

namespace game {
namespace {

constexpr std::string_view kLoadingView = "VOQLoadingView";
constexpr std::string_view kGameView = "VOQGameView";
constexpr std::string_view kMainView = "VOQMainView";
constexpr std::string_view kGameSceneAddress = "GameScene";

// The SDK's debug switch; off when its configuration is missing.
bool SdkDebug() {
  const std::shared_ptr<VOQ::VOQConfig> config = VOQ::VOQConfig::Instance();
  return config && config->debug;
}

// A pool that cannot be found does not hold up the boot; only one that exists and is not ready yet
// gives false.
bool PoolsReady(const engine::World& world) {
  for (std::string_view name : {PoolManager::kPiecesPoolName, PoolManager::kFxPoolName}) {
    const engine::ObjectPool* pool = engine::ObjectPool::Find(world, name);
    if (pool && !pool->IsReady()) return false;
  }
  return true;
}

}  // namespace

void Main::Start() {
  world().SetTargetFrameRate(kTargetFrameRate);
  GameBase* layer = GameBase::Instance();
  if (!layer) {
    engine::LogError("Main: there is no game layer to show the loading view on");
    return;
  }
  const auto* loader = world().Service<engine::AssetLoader>();
  if (!loader || !loader->locator().Contains(kLoadingView)) {
    // Content without a loading view still boots, only uncovered.
    engine::LogWarning("Main: the content has no loading view; booting without it");
    // Posing as the loading view's success keeps a single way into the boot.
    OnLoadingViewStatus(ViewStatus::ShowSuccess);
    return;
  }
  layer->OpenView(std::string(kLoadingView), kLoadingViewOrder, {},
                  [this](ViewStatus status) { OnLoadingViewStatus(status); });
}

Main& CreateBootScene(engine::World& world) {
  CreateViewLayers(world);
  return world.CreateObject("Main").AddComponent<Main>();
}

void Main::OnLoadingViewStatus(ViewStatus status) {
  // The loading view reports ShowSuccess once; boot runs once whatever it reports later.
  if (status != ViewStatus::ShowSuccess || bootStarted_) return;
  // Set before the routine starts, so a second ShowSuccess is turned away even if it arrives
  // during the boot.
  bootStarted_ = true;
  engine::StartRoutine(*this, BootRoutine());
}

engine::Routine Main::BootRoutine() {
  // step_ marks the boot's stages: 0 for the SDK, 1 for configuration and loading, 2 for the last
  // settings, and -1 once done.
  step_ = 0;
  InitSdk();
  co_await engine::WaitUntil([this] { return IsSdkReady(); });

  step_ = 1;
  // Sections come before the game scene, because GameScene::Init loads a level and takes its
  // layout from them.
  GameConfigSections::LoadSections();
  GameAds::InitAdPacing();
  configLoaded_ = true;
  LoadGameScene();
  if (GameBase* layer = GameBase::Instance()) {
    layer->OpenView(std::string(kGameView), std::nullopt, {}, {});
    layer->OpenView(std::string(kMainView), std::nullopt, {}, {});
  }
  co_await engine::WaitUntil([this] { return IsBootReady(); });

  step_ = 2;
  if (auto* tweens = world().Service<engine::TweenSystem>())
    tweens->SetCapacity(kTweenCapacity, kSequenceCapacity, kTimelineCapacity);
  // The saved switches reach the audio player before the music starts, so someone who turned music
  // off does not hear it begin.
  ApplySavedSwitches();
  VOQLoadingView::LoadingCompeleted = true;
  engine::SharedAudio().PlayMusic("bgmMusic");
  VOQ::Analytics::Track("app_open_suc");
  step_ = -1;
}

void Main::InitSdk() {
  auto done = [this](bool success, const VOQ::VOQUserInfo* user) {
    OnSdkInitCompleted(success, user);
  };
  // A starter set on this object takes the place of the SDK; either way the same callback moves
  // the boot on. It captures this, so Main has to outlive the start.
  if (sdkStarter)
    sdkStarter(done);
  else
    VOQ::VOQSDK::Instance().Init(done);
}

void Main::OnSdkInitCompleted(bool /*success*/, const VOQ::VOQUserInfo* /*user*/) {
  // A failed start boots the same way: the game runs without what the SDK could not set up.
  CurrencyManager::InitCurrencies();
  // Payouts an earlier run left unanswered go out again, under their own request ids.
  WithdrawManager::Instance()->ResendPendingPayouts();
  // Raised only after the currencies are set up and the resend of pending payouts has been called.
  sdkReady_ = true;
  engine::LogInfo("SDK 初始化成功");
  if (SdkDebug()) VOQ::Ad::ShowMaxMediationDebugger();
}

void Main::LoadGameScene() {
  engine::LogInfo("InitGameScene");
  auto* loader = world().Service<engine::AssetLoader>();
  if (!loader) {
    engine::LogError("Main: no asset loader to load the game scene with");
    return;
  }
  loader->LoadPrefab(std::string(kGameSceneAddress),
                     [this](const engine::AssetLoadResult<engine::PrefabAsset>& loaded) {
                       // A failed load leaves the boot waiting, behind the loading view.
                       if (!loaded.ok()) return engine::LogError(loaded.error);
                       OnGameSceneLoaded(*loaded.asset);
                     });
}

void Main::OnGameSceneLoaded(const engine::PrefabAsset& asset) {
  auto* loader = world().Service<engine::AssetLoader>();
  engine::GameObject* root = loader ? loader->Instantiate(asset) : nullptr;
  gameScene_ = root ? root->GetComponent<GameScene>() : nullptr;
  if (!gameScene_) {
    engine::LogError("Main: the game scene asset holds no GameScene");
    return;
  }
  // Hooks go in before Init, because Init loads the first level and LoadLevel calls them, among
  // them the one that opens the transition view.
  ConnectSceneHooks(*gameScene_);
  // The pools load their tile objects after the scene appears; the first level needs them.
  engine::StartRoutine(*this, InitGameSceneWhenPoolsReady());
}

engine::Routine Main::InitGameSceneWhenPoolsReady() {
  co_await engine::WaitUntil([this] { return PoolsReady(world()); });
  gameScene_->Init();
  // Means that Init has returned, not that tiles are on the board: with a transition view, they
  // are spawned when it reports completion.
  gameSceneLoaded_ = true;
}

void Main::ApplySavedSwitches() const {
  engine::AudioPlayer& audio = engine::SharedAudio();
  audio.SetMusicOn(GameData::GetMusic());
  audio.SetSoundOn(GameData::GetSoundEffects());
  engine::HapticPlayer& haptics = engine::SharedHaptics();
  haptics.SetActive(GameData::GetVibrate());
  haptics.SetDebug(SdkDebug());
  engine::LogInfo(std::string("HapticsSupported:") + (haptics.IsSupported() ? "True" : "False"));
}

void Main::OnApplicationPause(bool paused) {
  // A paused mobile app can be ended without a quit call, so progress is written out here too.
  // Resuming needs nothing.
  if (paused) engine::PlayerPrefs().Save();
}

void Main::OnApplicationQuit() {
  engine::PlayerPrefs().Save();
}

}  // namespace game
