#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/content/register_engine_components.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/play/board_components.h"
#include "game/play/currency_manager.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/combo_show.h"
#include "game/screens/play_screens.h"
#include "game/screens/toast_view.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "game/ui/widgets.h"
#include "screen_probes.h"
#include "sdk/net/net_config_mgr.h"
#include "tests/sdk/core/temp_prefs.h"

namespace game::testing {

// The engine a screen needs (rendering to a 720x1280 software image, UI, input, tweens,
// routines, physics), the shipped content and its component types, the three view layers,
// fresh preferences and a "gameCommon" section with a 3 s combo window and prop refills. Frames
// are drawn only when `rendering` is asked for (screenshots): other tests skip the cost.
class PlayScreensTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kComboSeconds = 3.0;

  explicit PlayScreensTest(bool rendering = false)
      : render(rendering ? std::make_unique<engine::RenderSystem>(
                               world, renderer, engine::SortingLayers::LoadDefault())
                         : nullptr) {
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
    PrefabBinder::Register(registry);
    RegisterWidgets(registry);
    RegisterBoardComponents(registry);
    EXPECT_TRUE(RegisterPlayScreens(registry));
    engine::SharedAudio().Reset();
    CurrencyManager::Reset();
    CurrencyManager::InitCurrencies(std::nullopt, "en", "US");
    GameCommonConfig common;
    common.comboConfig.comboDuration = kComboSeconds;
    common.propConfig = {.backFreeTime = 1,
                         .removeFreeTime = 1,
                         .shuffleFreeTime = 1,
                         .backAdTime = 1,
                         .removeAdTime = 3,
                         .shuffleAdTime = 2};
    GameConfigSections::Set(common, std::nullopt, std::nullopt);
    ComboShow::curComboCount = 0;
    WithdrawManager::Instance()->clear();
    WithdrawManager::Instance()->UseConfig(CashOutTiers());
    layers = std::make_unique<ViewLayers>(CreateViewLayers(world));
  }

  ~PlayScreensTest() override {
    world.ReplaceActiveScene("Empty");
    WithdrawManager::Instance()->clear();
    GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
    CurrencyManager::Reset();
    VOQ::NetConfigMgr::Reset();
  }

  // Two cash-out tiers: 10 collected (and 5 levels), then 20 collected; the guide at level 3.
  static WithdrawConfig CashOutTiers() {
    WithdrawConfig config;
    config.withdrawList = {{1, 10, true, {{0, 5}, {1, 10}}}, {2, 20, true, {{0, 15}, {1, 20}}}};
    config.guideLevel = 3;
    return config;
  }

  void Frame() { frames.Step(kFrame); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
  }

  // Opens view T on `root` and runs the frames its layout needs to load.
  template <class T>
  T* Open(ViewRoot& root, ViewStatusHandler handler = {}) {
    T* opened = nullptr;
    root.AddView<T>([&opened](T& view) { opened = &view; }, std::move(handler));
    for (int i = 0; i < 3 && !opened; ++i) Frame();
    return opened;
  }

  template <class T>
  static T* Child(const engine::GameObject& object, const std::string& name) {
    const auto* binder = object.GetComponent<PrefabBinder>();
    return binder ? binder->GetObj<T>(name) : nullptr;
  }
  template <class T>
  static T* Child(const engine::Component& owner, const std::string& name) {
    return Child<T>(owner.gameObject(), name);
  }

  // Whether a binder holds `name` (an object for the object prefixes, else a component), asked
  // without the binder's own mismatch log.
  static bool IsBound(const PrefabBinder& binder, const std::string& name) {
    const bool objectItem = name.starts_with("GameObj_") || name.starts_with("GameObject_");
    return objectItem ? binder.GetObj<engine::GameObject>(name) != nullptr
                      : binder.GetObj<engine::Component>(name) != nullptr;
  }
  static std::string Joined(const engine::ScopedLogCapture& log) {
    std::string text;
    for (const auto& [level, message] : log.messages()) text += message + "\n";
    return text;
  }

  // Taps the middle of a control as a finger would (a press and a release two frames apart).
  void Tap(const engine::Component& control) {
    const engine::Vec2 at = ScreenPointOf(control);
    input.InjectTap(at.x, at.y);
    Frame();
    Frame();
  }

  // Texts of the toasts now open.
  std::vector<std::string> Toasts() const { return ToastTexts(layers->toasts); }

  VOQ::testing::TempPlayerPrefs prefs;
  engine::World world;
  engine::InputSystem input{world};
  engine::RoutineRunner routines{world};
  engine::TweenSystem tweens{world};
  engine::Physics2D physics{world};
  engine::SoftwareRenderer renderer{720, 1280};
  std::unique_ptr<engine::RenderSystem> render;
  engine::ui::UiSystem ui{world};
  engine::ui::EventSystem events{world, input};
  engine::SteppedFrames frames{world};
  engine::Textures textures{renderer};
  engine::TtfFont font{renderer};
  engine::ComponentRegistry registry;
  engine::AssetLoader loader{world, registry, engine::ContentLocator().roots()};
  std::unique_ptr<ViewLayers> layers;
};

}  // namespace game::testing
