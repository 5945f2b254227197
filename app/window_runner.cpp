/*
 * Plays a run in an SDL window. RunWindow creates signals, SDL, sound, window, renderer, frame
 * texture and host in that order; as locals they are destroyed in reverse, so each outlives what
 * was built on it. The loop's callback feeds SDL events and scripted taps to the input system and
 * decides when to stop, while a hook on the Render phase takes screenshots and calls Present.
 * Outside Present the frame texture stays the render target, so reading pixels gives the game's
 * picture without the bars.
 */
#include "app/window_runner.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/engine_host.h"
#include "app/quit_signals.h"
#include "app/run_ending.h"
#include "app/screenshot_recorder.h"
#include "app/tap_schedule.h"
#include "app/window_fit.h"
#include "engine/assets/content_locator.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/time/clock.h"
#include "engine/time/frame_loop.h"

namespace app {
namespace {

constexpr engine::Vec2 kScreen{engine::kScreenWidth, engine::kScreenHeight};

// SDL for the length of the run; quitting it whole also closes its session-bus connection.
struct SdlVideo {
  SdlVideo() : ok(SDL_Init(SDL_INIT_VIDEO) == 0) {}
  // SDL_Quit may be called even when SDL_Init failed, so `ok` is not tested here.
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok;
};

// The shipped sounds played aloud through the shared audio player while the run lasts. Without a
// sound output the player goes on recording only.
class WindowSound {
 public:
  WindowSound()
      : device_(engine::SdlMixerDevice::Open(engine::ContentRoots::Default().content / "sounds")) {
    engine::SharedAudio().SetDevice(device_.get());
  }
  // The shared player was given a raw pointer, and device_ is destroyed only after this body, so
  // the player lets go of the device while it still exists.
  ~WindowSound() { engine::SharedAudio().SetDevice(nullptr); }
  WindowSound(const WindowSound&) = delete;
  WindowSound& operator=(const WindowSound&) = delete;

 private:
  std::unique_ptr<engine::SdlMixerDevice> device_;
};

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// Feeds one SDL event to the input system; false when it asks the run to end.
bool HandleEvent(const SDL_Event& event, SDL_Window* window, engine::InputSystem& input) {
  // The window is measured anew for each pointer event, in the window units that mouse coordinates
  // use. Present measures the renderer's output in pixels instead, which can be a different size
  // on some displays.
  auto toScreen = [window](int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, kScreen,
                          Letterbox(kScreen, size));
  };
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      return event.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        const engine::Vec2 p = toScreen(event.button.x, event.button.y);
        input.InjectPress(p.x, p.y);
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        const engine::Vec2 p = toScreen(event.button.x, event.button.y);
        input.InjectRelease(p.x, p.y);
      }
      return true;
    // Moves are passed on whether or not a button is held, and over a bar they are clamped to the
    // screen's edge.
    case SDL_MOUSEMOTION: {
      const engine::Vec2 p = toScreen(event.motion.x, event.motion.y);
      input.InjectMove(p.x, p.y);
      return true;
    }
    case SDL_TEXTINPUT:
      input.InjectText(event.text.text);
      return true;
    // These keys arrive as key events rather than as SDL_TEXTINPUT, so they are injected
    // separately. A held key repeats SDL_KEYDOWN, and each repeat injects again.
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) input.InjectBackspace();
      if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
        input.InjectSubmit();
      return true;
    default:
      return true;
  }
}

// Shows the frame texture letterboxed in the window, then draws into the texture again.
void Present(engine::SdlRenderer& renderer, SDL_Texture* frame) {
  SDL_Renderer* sdl = renderer.sdl();
  // A null target selects the window itself. Clearing all of it to black paints the bars, since
  // the copy below covers only the letterbox rectangle.
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  const WindowRect shown = Letterbox(kScreen, {static_cast<float>(w), static_cast<float>(h)});
  const SDL_FRect target{shown.x, shown.y, shown.width, shown.height};
  SDL_RenderCopyF(sdl, frame, nullptr, &target);
  renderer.Present();
  // Without this the next frame would be drawn straight into the window, at the wrong size, and
  // the texture would keep the old picture.
  SDL_SetRenderTarget(sdl, frame);
}

}  // namespace

int RunWindow(const Options& options, const StartView& startView, std::ostream& out,
              std::ostream& err) {
  // Installed before SDL starts, so SDL leaves the quit signals to it.
  const QuitSignals signals;
  const SdlVideo video;
  if (!video.ok) {
    err << "matchvault: cannot open a window (" << SDL_GetError()
        << "); run with --headless to play without one\n";
    return 1;
  }
  const WindowSound sound;
  // The result of the query is not checked: if it fails and leaves the rectangle alone, these
  // values give a window of the screen's full size.
  SDL_Rect usable{0, 0, engine::kScreenWidth, engine::kScreenHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const engine::Vec2 size =
      WindowSizeFor(kScreen, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
  const std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("MatchVault", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(size.x), static_cast<int>(size.y), SDL_WINDOW_SHOWN));
  if (!window) {
    err << "matchvault: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  const std::unique_ptr<engine::SdlRenderer> renderer =
      engine::SdlRenderer::ForWindow(window.get());
  if (!renderer) {
    err << "matchvault: cannot draw into the window: " << SDL_GetError() << "\n";
    return 1;
  }
  // The game draws into a texture of the screen's size, so it lays out and reads back at
  // 720x1280 whatever the window's size.
  const std::unique_ptr<SDL_Texture, TextureDeleter> frame(
      SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                        engine::kScreenWidth, engine::kScreenHeight));
  if (!frame || SDL_SetRenderTarget(renderer->sdl(), frame.get()) != 0) {
    err << "matchvault: cannot draw into a frame texture: " << SDL_GetError() << "\n";
    return 1;
  }
  // With blending off, the copy replaces the black background whatever alpha the game left in the
  // texture. Linear scaling smooths the picture when the window is not 720x1280.
  SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame.get(), SDL_ScaleModeLinear);

  std::optional<ScreenshotRecorder> recorder;
  if (!OpenRecorder(options, recorder, err)) return 1;

  EngineHost host(*renderer);
  engine::World& world = host.world();
  const engine::FrameTime& time = world.time();
  RunOutcome run;
  // This points into the optional, so the recorder must stay in place until EndRun has used it.
  if (recorder) run.recorder = &*recorder;
  // After the render system has drawn the frame: keep it if asked, then show it.
  const engine::World::HookId presentHook = world.AddPhaseHook(engine::FramePhase::Render, [&] {
    // The pixels are read before Present switches targets. After a failure no further frame is
    // tried, so run.error keeps its first reason, and the loop's stop test sees run.failed.
    if (recorder && !run.failed)
      run.failed =
          !recorder->OnFrame(renderer->ReadPixels(), time.frameCount, time.unscaledTime, run.error);
    Present(*renderer, frame.get());
  });
  startView(host);
  TapSchedule taps(options.taps);

  SDL_StartTextInput();
  bool open = true;
  const engine::SteadyClock clock;
  engine::FrameLoop loop(world, clock);
  loop.Run([&] {
    // In the loop below HandleEvent stands left of `&& open`, so queued events are still handled
    // after a close, and a later event cannot set `open` back to true.
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = HandleEvent(event, window.get(), host.input()) && open;
    // Taps follow the real events and precede the stop test, so a tap due exactly at the time
    // limit is still injected.
    taps.InjectDue(time.unscaledTime, host.input());
    return !open || run.failed || !host.fatalError().empty() || signals.received() != 0 ||
           options.limit.Reached(time.frameCount, time.unscaledTime);
  });
  // Read again after the loop, so a signal that arrived just after the last stop test counts too.
  run.signal = signals.received();
  SDL_StopTextInput();
  // The hook refers to locals and would call Present again, so it is removed before EndRun. The
  // texture is still the target there, and ReadPixels gets the last frame.
  world.RemovePhaseHook(presentHook);

  return EndRun(host, *renderer, std::move(run), "window", "", out, err);
}

}  // namespace app
