/*
 * Gives popup tests a small running game whose outside effects are recorded instead of performed.
 * A test adds scripted ad adapters, opens a popup on the popup layer, clicks or taps its buttons,
 * answers the ad, and steps frames until the popup has reacted. Level loads and coin flies are
 * caught by a scene hook and an event listener and kept in fields for the test to compare. Much of
 * the state behind this is global (ads, currencies, configuration, event storage), so the
 * constructor puts it into a known state and the destructor resets much of it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/content/register_engine_components.h"
#include "engine/haptics/haptic_player.h"
#include "engine/input/input_system.h"
#include "engine/random/random.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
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
#include "game/play/currency_manager.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/screens/popup_views.h"
#include "game/screens/toast_view.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "game/ui/widgets.h"
#include "screen_probes.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_delegate.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/i_ad.h"
#include "sdk/analytics/big_data_manager.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

// An ad network the test answers by hand: a show waits until the test rewards, fails, closes
// early or hides it.
class ScriptedAdBase : public virtual VOQ::iAd {
 public:
  void SetupAdapter(const VOQ::ThrottleConfig&) override {}
  // An added adapter is ready at once, so a test without ads simply adds none.
  bool IsReady() const override { return true; }
  bool ConsumeShowStarted() override { return false; }
  std::string GetShowId() const override { return "show"; }
  std::string GetLoadedNetwork() const override { return "Scripted"; }
  double GetPrice(const std::string&) override { return 1; }
  const VOQ::GGAdInfo& GetAdInfo() const override { return info_; }
  void SetPaused(bool) override {}

  // The scene names passed to Show, in order; an empty list means that this ad was not asked for.
  std::vector<std::string> shows;

 protected:
  VOQ::ADDelegate::DidFail onFail_;
  VOQ::ADDelegate::DidHide onHide_;

 private:
  VOQ::GGAdInfo info_;
};

class ScriptedRewarded final : public ScriptedAdBase, public VOQ::iRewarVideoAd {
 public:
  void Show(const std::string& scene, VOQ::ADDelegate::DidReward onReward,
            VOQ::ADDelegate::DidFail onFail, VOQ::ADDelegate::DidHide onHide) override {
    shows.push_back(scene);
    onReward_ = std::move(onReward);
    onFail_ = std::move(onFail);
    onHide_ = std::move(onHide);
  }
  // The callbacks stay stored after they are called, and a new Show replaces them. Before the
  // first Show they are empty and Call does nothing.
  void Reward() { Call(onReward_, "r"); }
  void Fail() { Call(onFail_, "show failed"); }
  // Closing early arrives through the failure callback, and only the marker text tells it from a
  // failed show.
  void CloseEarly() { Call(onFail_, std::string(VOQ::kClosedEarlyMarker)); }

 private:
  static void Call(const std::function<void(const std::string&)>& f, const std::string& arg) {
    if (f) f(arg);
  }
  VOQ::ADDelegate::DidReward onReward_;
};

class ScriptedInterstitial final : public ScriptedAdBase, public VOQ::iInterstitialAd {
 public:
  void Show(const std::string& scene, VOQ::ADDelegate::DidFail onFail,
            VOQ::ADDelegate::DidHide onHide) override {
    shows.push_back(scene);
    onFail_ = std::move(onFail);
    onHide_ = std::move(onHide);
  }
  void Hide() {
    if (onHide_) onHide_("hidden");
  }
};

// A world with the three view layers over the shipped popup layouts, a game scene whose level
// loads are counted, fresh preferences, a win table, and ad networks the test drives.
class PopupTest : public ::testing::Test {
 protected:
  // `rendering` draws every frame into `renderer` (screenshots); other tests skip the cost.
  explicit PopupTest(bool rendering = false) : render(MakeRender(rendering)) {
    // Tracked events wait in memory in a store of the test's own (no device, no cycles).
    VOQ::BigDataManager::Dispose();
    // The settings point at a file in this test's own temporary folder. The destructor disposes of
    // the manager and sets empty settings before that folder member is destroyed.
    VOQ::BigDataManager::UseSettings({eventFile_, {}, {}, [] { return nullptr; }, {}, false, {}});
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
    PrefabBinder::Register(registry);
    RegisterWidgets(registry);
    RegisterPopupViews(registry);
    VOQToastView::Register(registry);
    engine::SharedAudio().Reset();
    engine::SharedHaptics().Reset();
    // A fixed seed makes the random draws repeat from run to run.
    engine::SharedRandom().Seed(7);
    VOQ::AdEnvironment::Set({});
    VOQ::Ad::Reset();
    CurrencyManager::Reset();
    CurrencyManager::InitCurrencies(std::nullopt, "en", "US");
    SetWinTable(/*videoFree=*/2, /*multiply=*/3, /*insSwitch=*/false);
    GameData::SetLevel(4);
    scene = &world.CreateObject("GameScene").AddComponent<GameScene>();
    // The comparison adds 1 for a level load start and 0 for other events, so levelLoads counts
    // loads only.
    scene->hooks.raiseEvent = [this](int id) { levelLoads += id == LevelLoadStartedEvent; };
    layers = std::make_unique<ViewLayers>(CreateViewLayers(world));
    EventCenter::AddListener(CoinFlyEvent, coinFly_);
  }

  ~PopupTest() override {
    // The delegate is bound to this object, so it must leave the event center before the object
    // goes. The scene is replaced next, while the systems and layers still exist, because members
    // are destroyed only after this body ends.
    EventCenter::RemoveListener(CoinFlyEvent, coinFly_);
    world.ReplaceActiveScene("Empty");
    VOQ::Ad::Reset();
    GameConfigSections::Set(std::nullopt, std::nullopt, std::nullopt);
    CurrencyManager::Reset();
    VOQ::BigDataManager::Dispose();
    VOQ::BigDataManager::UseSettings({});
  }

  // A win table with one fixed tier paying 1.25.
  static void SetWinTable(int videoFree, float multiply, bool insSwitch, int freeInterstitials = 0,
                          int coolDown = 0) {
    GameRewardConfig reward;
    reward.passLevel.passLevelReward = {{-1, 1.25, 0}};
    reward.passLevel.multiply = multiply;
    reward.passLevel.videoFree = videoFree;
    reward.passLevel.insSwitch = insSwitch;
    // The configuration takes the cool-down first and the free count second, the reverse of this
    // function's parameters. With the defaults both are 0, and the losing screen's retry then does
    // show an interstitial.
    reward.insAdControl = {coolDown, freeInterstitials};
    GameConfigSections::Set(std::nullopt, reward, std::nullopt);
  }

  // Reward tables for the chest and the cash tile, each with one fixed tier (the chest pays 1.25
  // times the multiple, the cash tile 0.75), beside a win table of two free claims.
  static void SetRewardTables(int videoFree, bool insSwitch,
                              std::vector<float> multiples = {1, 2, 3, 4, 5}) {
    GameRewardConfig reward;
    reward.passLevel.passLevelReward = {{-1, 1.25, 0}};
    reward.passLevel.videoFree = 2;
    reward.comboChest.comboChestReward = {{-1, 1.25, 0}};
    reward.comboChest.multipleValue = std::move(multiples);
    reward.comboChest.videoFree = videoFree;
    reward.comboChest.insSwitch = insSwitch;
    reward.cashChess.cashChestReward = {{-1, 0.75, 0}};
    // The videoFree and insSwitch arguments go to the chest and the cash tile alike, while the win
    // table keeps its own fixed count of 2.
    reward.cashChess.videoFree = videoFree;
    reward.cashChess.insSwitch = insSwitch;
    GameConfigSections::Set(std::nullopt, reward, std::nullopt);
  }

  // The local pointer ends with this call, so the returned reference relies on the copy held by
  // the ad registry. Do not use it after VOQ::Ad::Reset.
  ScriptedRewarded& AddRewarded() {
    auto adapter = std::make_shared<ScriptedRewarded>();
    VOQ::Ad::AddRewardedAdapter(adapter, true);
    return *adapter;
  }
  ScriptedInterstitial& AddInterstitial() {
    auto adapter = std::make_shared<ScriptedInterstitial>();
    VOQ::Ad::AddInterstitialAdapter(adapter, true);
    return *adapter;
  }

  void Frame() { frames.Step(1.0 / 60.0); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product slightly under a whole number
    // does not lose one: 0.5 s gives 30 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }

  // Opens popup T and runs the frames its layout needs to load.
  template <class T>
  T* Open() {
    T* opened = nullptr;
    layers->popups.AddView<T>([&opened](T& view) { opened = &view; });
    // Stops as soon as the view has been handed over. After three frames without one the result is
    // null, so callers assert on it first.
    for (int i = 0; i < 3 && !opened; ++i) Frame();
    return opened;
  }

  template <class T>
  static T* Child(GGView& view, const std::string& name) {
    const auto* binder = view.Context().GetComponent<PrefabBinder>();
    return binder ? binder->GetObj<T>(name) : nullptr;
  }
  static void Click(GGView& view, const std::string& button) {
    auto* b = Child<engine::ui::Button>(view, button);
    ASSERT_NE(b, nullptr) << button;
    // Invokes the button directly, with no pointer input and no frame run, so it works even where
    // something covers the button. Use Tap when reachability matters.
    b->InvokeClick();
  }
  // Taps the middle of a bound button as a finger would (a press and a release two frames
  // apart): the tap reaches the button only when the player can reach it there.
  void Tap(GGView& view, const std::string& button) {
    const auto* b = Child<engine::ui::Button>(view, button);
    ASSERT_NE(b, nullptr) << button;
    const engine::Vec2 at = ScreenPointOf(*b);
    input.InjectTap(at.x, at.y);
    Frame();
    Frame();
  }
  static bool Shown(GGView& view, const std::string& name) {
    engine::GameObject* object = nullptr;
    // The name's prefix decides how it is looked up: "Button_" names are bound as button
    // components, other names as objects. An unbound name counts as not shown.
    if (name.starts_with("Button_")) {
      auto* button = Child<engine::ui::Button>(view, name);
      object = button ? &button->gameObject() : nullptr;
    } else {
      object = Child<engine::GameObject>(view, name);
    }
    // Reads the object's own flag, so an active child of an inactive parent still counts as shown.
    return object && object->activeSelf();
  }

  int PopupCount() const { return layers->popups.ChildrenCount(); }
  double Cash() const { return CurrencyManager::GetAmount(0); }
  // Texts of the toasts now open.
  std::vector<std::string> Toasts() const { return ToastTexts(layers->toasts); }

  VOQ::testing::TempPlayerPrefs prefs;
  engine::World world;
  engine::InputSystem input{world};
  engine::SoftwareRenderer renderer{720, 1280};
  // Declared after the world and the renderer because its initializer uses both, and members are
  // built in declaration order. It stays null unless rendering was asked for.
  std::unique_ptr<engine::RenderSystem> render;
  engine::ui::UiSystem ui{world};
  engine::ui::EventSystem events{world, input};
  engine::RoutineRunner routines{world};
  engine::TweenSystem tweens{world};
  engine::SteppedFrames frames{world};
  engine::Textures textures{renderer};
  engine::TtfFont font{renderer};
  engine::ComponentRegistry registry;
  engine::AssetLoader loader{world, registry};
  std::unique_ptr<ViewLayers> layers;
  // This list, the start points and the cash amounts below grow together, so the same index in all
  // three describes one coin fly.
  std::vector<double> coinFlies;
  std::vector<engine::Vec3> coinFlyStarts;
  // The balance at the moment of the event, which lets a test tell whether the reward was paid
  // before or after the coins took off.
  std::vector<double> cashAtCoinFly;
  GameScene* scene = nullptr;
  int levelLoads = 0;
  // The size of coin fly the popup under test raises.
  CoinFlyLevel expectedCoinFlyLevel = CoinFlyLevel::Level3;

 private:
  // Runs while later members such as ui and frames are not yet constructed, so it may touch only
  // the world and the renderer.
  std::unique_ptr<engine::RenderSystem> MakeRender(bool rendering) {
    return rendering ? std::make_unique<engine::RenderSystem>(world, renderer) : nullptr;
  }

  // Must stay above eventFile_, whose path is built from it.
  const test_support::TempFolder eventFolder_{"popup-test-events"};
  const std::filesystem::path eventFile_ = eventFolder_ / "bigdata.dat";

  void OnCoinFly(CoinFlyLevel level, engine::Vec3 start, double amount) {
    // A popup that raises another size needs expectedCoinFlyLevel changed before its event fires.
    EXPECT_EQ(level, expectedCoinFlyLevel);
    coinFlies.push_back(amount);
    coinFlyStarts.push_back(start);
    cashAtCoinFly.push_back(Cash());
  }
  // Kept as a member so that the destructor can remove the same delegate that the constructor
  // added.
  VOQ::Delegate<CoinFlyLevel, engine::Vec3, double> coinFly_ =
      VOQ::Delegate<CoinFlyLevel, engine::Vec3, double>::Bind<&PopupTest::OnCoinFly>(this);
};

}  // namespace game::testing
