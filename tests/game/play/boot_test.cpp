/*
 * Runs the boot object frame by frame from the SDK start to a loaded board, using the shipped
 * content. Boot swaps in an SDK start that only stores its completion, the first frame calls it,
 * and AnswerSdk then completes it with or without a network configuration. The boot's step() is 0
 * while it waits for that answer and -1 once it has finished. Preferences, audio, configuration
 * and the loading flag are shared by the whole process, so the fixture sets them up before each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_player.h"
#include "engine/content/register_engine_components.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/prefs/prefs.h"
#include "engine/random/random.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/routine/routine_runner.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween_system.h"
#include "game/play/currency_manager.h"
#include "game/play/game_components.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/main_behaviour.h"
#include "game/play/piece_spawner.h"
#include "game/play/raycast.h"
#include "game/screens/loading_view.h"
#include "sdk/net/net_config_mgr.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

// The boot object on a world with every engine system the game scene needs, the shipped
// content and fresh preferences. The SDK start is the test's to answer.
class BootTest : public ::testing::Test {
 protected:
  // Stored values such as the level and the sound switches are read during boot, so tests change
  // them after this constructor and before stepping frames. The loader is registered as a world
  // service, which is how code that only knows the world can reach it.
  BootTest() {
    engine::SetPlayerPrefs(engine::Prefs::Open(dir_ / "prefs.db"));
    GameData::SetGuideGame(false);
    engine::SharedRandom().Seed(3);
    engine::SharedAudio().Reset();
    Raycast::canClick = true;
    VOQ::NetConfigMgr::Reset();
    CurrencyManager::Reset();
    VOQLoadingView::LoadingCompeleted = false;
    engine::RegisterEngineComponents(registry_, {textures_, font_, engine::ContentLocator()});
    RegisterGameComponents(registry_);
    world_.RegisterService<engine::AssetLoader>(&loader_);
  }
  // The scene is emptied first, while the configuration, the preferences and the engine systems it
  // may use still exist; the members are destroyed only after this body.
  ~BootTest() override {
    world_.ReplaceActiveScene("Empty");
    GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
    VOQ::NetConfigMgr::Reset();
    CurrencyManager::Reset();
    engine::SetPlayerPrefs(nullptr);
  }

  // Builds the boot scene; its SDK start keeps the completion for the test to call.
  Main& Boot() {
    Main& main = CreateBootScene(world_);
    // Must be set before the first frame, because that frame starts the SDK. The completion is
    // only stored, so each test decides when, and whether, the SDK answers.
    main.sdkStarter = [this](VOQ::OnInitCompleted done) {
      ++sdkStarts_;
      sdkDone_ = std::move(done);
    };
    return main;
  }
  // The SDK answers as the local configuration start does: the network configuration is the
  // build's local copy.
  void AnswerSdk(bool success, bool withConfig = true) {
    // Holds only after a frame has run, since sdkDone_ is empty until the boot has called the
    // starter. The configuration is loaded before the completion is called, so it is in place when
    // the boot goes on.
    ASSERT_TRUE(sdkDone_);
    if (withConfig) VOQ::NetConfigMgr::LoadNetConfig([](bool) {});
    sdkDone_(success, nullptr);
  }
  // Gives 0 both for a boot that has no scene yet and for a scene with an empty board.
  size_t TilesOnBoard(const Main& main) const {
    return main.gameScene() ? main.gameScene()->pieceSpawner->allPiece.size() : 0;
  }

  // Declaration order matters: the systems below take world_ by reference, so it is built before
  // them and destroyed after them.
  const test_support::TempFolder dir_{"boot"};
  engine::World world_;
  engine::SoftwareRenderer renderer_{720, 1280};
  engine::Textures textures_{renderer_};
  engine::TtfFont font_{renderer_};
  engine::ComponentRegistry registry_;
  engine::AssetLoader loader_{world_, registry_};
  engine::RoutineRunner routines_{world_};
  engine::Physics2D physics_{world_};
  engine::TweenSystem tweens_{world_};
  engine::InputSystem input_{world_};
  engine::SteppedFrames frames_{world_};
  VOQ::OnInitCompleted sdkDone_;
  int sdkStarts_ = 0;
};

// A failed answer counts as an answer. IsSdkReady turns true, the remaining steps run, and the
// stored level 2 is kept and laid out.
TEST_F(BootTest, FailedSdkStartStillBootsIntoTheSavedLevelWithMusic) {
  GameData::SetLevel(2);
  Main& main = Boot();
  frames_.Step(kFrame);
  EXPECT_EQ(sdkStarts_, 1);
  EXPECT_EQ(main.step(), 0);
  EXPECT_FALSE(main.IsSdkReady());

  AnswerSdk(false);
  EXPECT_TRUE(main.IsSdkReady());
  frames_.Run(1.0, kFrame);

  EXPECT_EQ(main.step(), -1);
  EXPECT_TRUE(main.IsBootReady());
  EXPECT_TRUE(VOQLoadingView::LoadingCompeleted);
  EXPECT_EQ(engine::SharedAudio().musicTrack(), "bgmMusic");
  EXPECT_EQ(world_.time().targetFrameRate, Main::kTargetFrameRate);
  EXPECT_EQ(tweens_.tweenCapacity(), Main::kTweenCapacity);
  ASSERT_NE(main.gameScene(), nullptr);
  EXPECT_EQ(GameData::GetLevel(), 2);
  EXPECT_GT(TilesOnBoard(main), 0u);
  EXPECT_EQ(sdkStarts_, 1);  // nothing of the boot runs twice
}

// The boot has no timeout within these five seconds, about 300 frames: no scene, no music, and the
// loading flag stays false.
TEST_F(BootTest, SdkThatNeverAnswersKeepsTheBootWaiting) {
  Main& main = Boot();
  frames_.Run(5.0, kFrame);
  EXPECT_EQ(main.step(), 0);
  EXPECT_EQ(main.gameScene(), nullptr);
  EXPECT_FALSE(VOQLoadingView::LoadingCompeleted);
  EXPECT_TRUE(engine::SharedAudio().musicTrack().empty());
}

// The boot waits on both flags of step 1 together, so a scene that finishes first is fine.
TEST_F(BootTest, AnswerBeforeTheNextFrameMovesOnInThatFrame) {
  Main& main = Boot();
  frames_.Step(kFrame);
  AnswerSdk(true);
  // One frame is enough to see the answer and move to step 1, and the configuration sections are
  // already loaded by then.
  frames_.Step(kFrame);
  EXPECT_EQ(main.step(), 1);
  EXPECT_TRUE(GameConfigSections::common() != nullptr);
  frames_.Run(1.0, kFrame);
  EXPECT_EQ(main.step(), -1);
}

// A missing configuration must not leave the player on the loading screen: the boot still reaches
// its end, and an error naming "gameCommon" is the trace of the empty board.
TEST_F(BootTest, MissingLevelConfigurationFinishesBootWithAnErrorAndNoBoard) {
  engine::ScopedLogCapture log;
  Main& main = Boot();
  frames_.Step(kFrame);
  AnswerSdk(true, /*withConfig=*/false);
  frames_.Run(1.0, kFrame);

  EXPECT_EQ(main.step(), -1);
  EXPECT_TRUE(VOQLoadingView::LoadingCompeleted);
  EXPECT_EQ(GameConfigSections::common(), nullptr);
  EXPECT_EQ(TilesOnBoard(main), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gameCommon"));
  // The missing "currency" section leaves cash at two digits.
  EXPECT_EQ(CurrencyManager::GetDigits(0), 2);
}

TEST_F(BootTest, StoredSwitchesApplyAtBoot) {
  GameData::SetMusic(false);
  GameData::SetSoundEffects(false);
  Main& main = Boot();
  frames_.Step(kFrame);
  AnswerSdk(true);
  frames_.Run(1.0, kFrame);
  ASSERT_EQ(main.step(), -1);

  engine::AudioPlayer& audio = engine::SharedAudio();
  // With music switched off the track is still chosen, only not played, so turning the switch on
  // later starts it without the track being requested again.
  EXPECT_EQ(audio.musicTrack(), "bgmMusic");
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.SetMusicOn(true);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_FALSE(audio.soundOn());
}

}  // namespace
}  // namespace game
