#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "cashout_fixture.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/content/register_engine_components.h"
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
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"
#include "game/play/game_data.h"
#include "game/screens/cashout/cashout_views.h"
#include "game/screens/localization.h"
#include "game/screens/popup_views.h"
#include "game/screens/toast_view.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "tests/game/screens/screen_probes.h"

namespace game::testing {

// The cash-out screens over the shipped layouts and terms in a 720x1280 world that takes
// injected screen taps and typed text, on top of the cash-out fixture's manager and payouts.
class CashOutScreenTest : public CashOutTest {
 protected:
  explicit CashOutScreenTest(bool rendering = false)
      : render(rendering ? std::make_unique<engine::RenderSystem>(world, renderer) : nullptr) {
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
    PrefabBinder::Register(registry);
    RegisterCashOutViews(registry);
    // The lucky wheel, which some cash-outs open once the screen closes.
    RegisterPopupViews(registry);
    VOQToastView::Register(registry);
    Localization::Load(engine::ContentLocator());
    engine::SharedAudio().Reset();
    engine::SharedRandom().Seed(7);
    layers = std::make_unique<ViewLayers>(CreateViewLayers(world));
    manager->LoadPictures(loader);
  }
  ~CashOutScreenTest() override {
    world.ReplaceActiveScene("Empty");
    Frame();
  }

  // Longer than a popup's opening animation.
  static constexpr double kSettleSeconds = 0.4;

  void Frame() { frames.Step(1.0 / 60.0); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }

  // Opens view T on the popup layer and runs the frames its layout needs.
  template <class T>
  T* Open(ViewStatusHandler handler = {}) {
    T* opened = nullptr;
    layers->popups.AddView<T>([&opened](T& view) { opened = &view; }, std::move(handler));
    for (int i = 0; i < 3 && !opened; ++i) Frame();
    Run(kSettleSeconds);
    return opened;
  }
  // The topmost open popup of type T, or null.
  template <class T>
  T* Top() const {
    const auto views = layers->popups.OpenViews();
    return views.empty() ? nullptr : dynamic_cast<T*>(views.back());
  }
  // Runs frames until popup T is on top (a popup opened from a handler loads first) and has
  // finished its opening animation, as a player waits to see it.
  template <class T>
  T* WaitFor() {
    for (int i = 0; i < 5 && !Top<T>(); ++i) Frame();
    Run(kSettleSeconds);
    return Top<T>();
  }

  // A bound child of `root`'s binder; objects are found by their name.
  template <class T>
  static T* Child(const engine::GameObject& root, const std::string& name) {
    const auto* binder = root.GetComponent<PrefabBinder>();
    if (!binder) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return binder->FindObject(name);
    else
      return binder->GetObj<T>(name);
  }
  // A tap at the centre of `object`'s rectangle, as a finger would make it.
  void Tap(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr) << object.name();
    const engine::Vec2 center = rect->CanvasRect().center();
    input.InjectTap(center.x, engine::ui::ScreenSize(world).y - center.y);
    Frame();
    Frame();
  }
  void TapButton(const engine::GameObject& root, const std::string& name) {
    auto* button = Child<engine::ui::Button>(root, name);
    ASSERT_NE(button, nullptr) << name;
    Tap(button->gameObject());
  }
  // Taps a text field and types into it.
  void Type(const engine::GameObject& root, const std::string& field, const std::string& text) {
    auto* object = Child<engine::GameObject>(root, field);
    ASSERT_NE(object, nullptr) << field;
    Tap(*object);
    input.InjectText(text);
    Frame();
  }

  std::vector<std::string> Toasts() const { return ToastTexts(layers->toasts); }

  engine::World world;
  engine::SoftwareRenderer renderer{720, 1280};
  std::unique_ptr<engine::RenderSystem> render;  // frames are drawn only for screenshots
  engine::ui::UiSystem ui{world};
  engine::InputSystem input{world};
  engine::ui::EventSystem events{world, input};
  engine::RoutineRunner routines{world};
  engine::TweenSystem tweens{world};
  engine::SteppedFrames frames{world};
  engine::Textures textures{renderer};
  engine::TtfFont font{renderer};
  engine::ComponentRegistry registry;
  engine::AssetLoader loader{world, registry};
  std::unique_ptr<ViewLayers> layers;
};

}  // namespace game::testing
