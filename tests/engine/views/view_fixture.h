#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/content/register_engine_components.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

// Everything a view needs on a 720x1280 portrait screen drawn by the software renderer: input,
// UI events, the engine's component types, the shipped content and the DejaVu font.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() { RegisterEngineComponents(registry, {textures, font, ContentLocator()}); }

  // Objects go before the services they use.
  void TearDown() override { world.ReplaceActiveScene("Empty"); }

  void Frame() { frames.Step(1.0 / 60.0); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // A press on one frame and the release on the next, in screen pixels (top-left origin).
  void Tap(Vec2 screenPoint) {
    input.InjectTap(screenPoint.x, screenPoint.y);
    Frames(2);
  }

  // Loads an address and builds it at the scene's root; fails the test when either goes wrong.
  GameObject* Show(const std::string& address) {
    const PrefabAsset* prefab = nullptr;
    std::string error;
    loader.LoadPrefab(address, [&](const AssetLoadResult<PrefabAsset>& result) {
      prefab = result.asset;
      error = result.error;
    });
    Frame();
    EXPECT_NE(prefab, nullptr) << error;
    return prefab ? loader.Instantiate(*prefab) : nullptr;
  }

  World world;
  SoftwareRenderer renderer{720, 1280};
  RenderSystem render{world, renderer};
  ui::UiSystem ui{world};
  InputSystem input{world};
  ui::EventSystem events{world, input};
  SteppedFrames frames{world};
  Textures textures{renderer};
  TtfFont font{renderer};
  ComponentRegistry registry;
  AssetLoader loader{world, registry};
};

}  // namespace engine::testing
