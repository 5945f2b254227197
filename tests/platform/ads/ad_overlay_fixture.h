#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/content/register_engine_components.h"
#include "engine/input/input_system.h"
#include "engine/render/canvas.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "platform/ads/simulated_max_sdk.h"

namespace platform::testing {

// A 720x1280 world with UI input, the engine's component types and the shipped content, a
// simulated MAX SDK whose network follows the world's frames, and the ad overlay on that
// network. Frames draw nothing unless a test adds the render system. Ads fill one second after
// their load and count down five seconds.
class AdOverlayTest : public ::testing::Test {
 protected:
  static constexpr const char* kUnit = "video";
  static constexpr double kFrame = 1.0 / 60.0;

  AdOverlayTest() {
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
    SimulatedUnitSettings settings;
    settings.fillRate = 1;
    settings.loadLatency = 1;
    settings.showSeconds = 5;
    settings.rewardTiming = RewardTiming::Never;
    max.network().SetDefaultSettings(settings);
    max.FollowWorld(world);
    max.network().SetView(overlay);
  }

  void TearDown() override {
    max.network().SetView(nullptr);
    overlay.reset();
    world.ReplaceActiveScene("Empty");
    Frame();  // objects go before the services they use
  }

  void Frame() { frames.Step(kFrame); }
  // A press on one frame and the release on the next, in screen pixels (top-left origin).
  void Tap(engine::Vec2 screenPoint) {
    input.InjectTap(screenPoint.x, screenPoint.y);
    frames.Step(kFrame, 2);
  }

  SimulatedAdNetwork& network() { return max.network(); }

  // Loads the unit's ad and shows it once it is ready.
  void LoadAndShow(const std::string& unit = kUnit) {
    network().Load("REWARDED", unit);
    frames.Run(1.0 + kFrame);
    ASSERT_TRUE(network().IsReady("REWARDED", unit));
    network().Show("REWARDED", unit);
  }

  std::string CountdownOf(const std::string& unit = kUnit) const {
    engine::GameObject* view = overlay->ViewOf(unit);
    engine::GameObject* label = view ? view->Find("Image_Panel/TMP_Countdown") : nullptr;
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "(no countdown)";
  }

  // A full-screen button on a canvas of the popup layer, counting its clicks.
  engine::ui::Button& AddPopupButton(int sortingOrder = 1001) {
    engine::GameObject& popup = world.CreateObject("Popup");
    popup.AddComponent<engine::ui::RectTransform>();
    popup.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    engine::GameObject& object = world.CreateObject("Button_Claim", &popup);
    object.AddComponent<engine::ui::Image>();
    auto& rect = *object.GetComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& button = object.AddComponent<engine::ui::Button>();
    button.AddClickListener([this] { ++clicks; });
    return button;
  }

  engine::World world;
  engine::SoftwareRenderer renderer{720, 1280};
  engine::ui::UiSystem ui{world};
  engine::InputSystem input{world};
  engine::ui::EventSystem events{world, input};
  engine::SteppedFrames frames{world};
  engine::Textures textures{renderer};
  engine::TtfFont font{renderer};
  engine::ComponentRegistry registry;
  engine::AssetLoader loader{world, registry};
  std::optional<engine::RenderSystem> render;
  SimulatedMaxSdk max{5};
  std::shared_ptr<SimulatedAdOverlay> overlay =
      std::make_shared<SimulatedAdOverlay>(world, max.network(), "AppLovin MAX");
  int clicks = 0;
};

}  // namespace platform::testing
