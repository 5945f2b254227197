/*
 * Shared base for the view tests: a complete world with software rendering, UI, routines and asset
 * loading, stepped one frame at a time. The constructor registers the component and view types
 * that layouts name, so that the loader can build views from them. Tests then open views through a
 * root, call Frame to let loads finish, and read the loader's reference counts to see whether a
 * layout was let go.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/content/register_engine_components.h"
#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_system.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view.h"
#include "game/ui/view_registration.h"

namespace game::testing {

// View classes of the layouts under tests/data/ui/views.
class TestGameView : public GGView {
 public:
  using GGView::Binder;
  using GGView::RaiseStatus;
};
// The using-declaration makes the inherited member public, so a test can raise a status from
// outside the view.
class TestPopupView : public GGView {
 public:
  using GGView::RaiseStatus;
};
class TestCachedView : public GGView {};
// The layout of this view fails to load, while that of TestHollowView loads but carries no view
// component; the two cover different ways for opening to fail.
class TestMissingView : public GGView {};
class TestHollowView : public GGView {};
class TestBoundView : public GGView {
 public:
  using GGView::Binder;
};
class TestMisboundView : public GGView {
 public:
  using GGView::Binder;
};
class SampleGameView : public GGView {};
class SamplePopupView : public GGView {};
class SampleToastView : public GGView {};

inline const std::filesystem::path kUiTestContent =
    std::filesystem::path(MATCHVAULT_TEST_DATA) / "ui";

// A world with rendering, UI, routines and an asset loader reading tests/data/ui, whose
// registry knows the engine's components, the binder and the test views.
class UiFrameworkTest : public ::testing::Test {
 protected:
  UiFrameworkTest() {
    engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator()});
    PrefabBinder::Register(registry);
    RegisterView<TestGameView>(registry);
    RegisterView<TestPopupView>(registry);
    RegisterView<TestCachedView>(registry);
    RegisterView<TestMissingView>(registry);
    RegisterView<TestHollowView>(registry);
    RegisterView<TestBoundView>(registry);
    RegisterView<TestMisboundView>(registry);
    RegisterView<SampleGameView>(registry);
    RegisterView<SamplePopupView>(registry);
    RegisterView<SampleToastView>(registry);
  }

  // Objects go before the services they use.
  void TearDown() override { world.ReplaceActiveScene("Empty"); }

  void Frame() { frames.Step(1.0 / 60.0); }

  // Zero means that nothing holds the layout any more.
  int References(const std::string& address) const {
    return loader.ReferenceCount(engine::AssetKind::Prefab, address);
  }

  // Order matters here: members are built from the top down and destroyed from the bottom up. The
  // world and the renderer come before the systems, textures, font and loader that take them, and
  // so outlive them.
  engine::World world;
  engine::SoftwareRenderer renderer{180, 320};
  engine::RenderSystem render{world, renderer};
  engine::ui::UiSystem ui{world};
  engine::RoutineRunner routines{world};
  engine::SteppedFrames frames{world};
  engine::Textures textures{renderer};
  engine::TtfFont font{renderer};
  engine::ComponentRegistry registry;
  engine::AssetLoader loader{world, registry, {kUiTestContent, kUiTestContent}};
};

}  // namespace game::testing
