#pragma once

#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/assets/component_registry.h"
#include "engine/input/input_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/prefs/prefs_autosave.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/textures.h"
#include "engine/render/ttf_font.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace app {

// The world and every engine system it runs on, made in the order the frame needs them and
// torn down in reverse, drawing through a renderer that the caller owns (a window's or the
// software one). The same host runs the window and headless runs, so both show the same frames.
// The preferences are saved at the end of every frame that changed them.
class EngineHost {
 public:
  static constexpr int kFrameRate = 60;

  explicit EngineHost(engine::Renderer& renderer,
                      engine::ContentRoots roots = engine::ContentRoots::Default());
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  engine::World& world() { return world_; }
  engine::InputSystem& input() { return input_; }
  engine::RenderSystem& render() { return render_; }
  engine::Textures& textures() { return textures_; }
  engine::AssetLoader& assets() { return assets_; }
  // The component types object files may name; the game adds its own before its first load.
  engine::ComponentRegistry& registry() { return registry_; }

  // Something the run cannot go on without failed (its first view would not load): the
  // runners stop and exit with an error.
  void ReportFatal(std::string message);
  const std::string& fatalError() const { return fatalError_; }

  // Tells every component the application quits.
  void Quit() { world_.NotifyQuit(); }

 private:
  engine::World world_;
  engine::InputSystem input_;
  engine::RoutineRunner routines_;
  engine::TweenSystem tweens_;
  engine::Physics2D physics_;
  engine::RenderSystem render_;
  engine::ui::UiSystem ui_;
  engine::ui::EventSystem events_;
  engine::Textures textures_;
  engine::TtfFont font_;
  engine::ComponentRegistry registry_;
  engine::AssetLoader assets_;
  engine::PrefsAutosave autosave_;
  std::string fatalError_;
};

}  // namespace app
