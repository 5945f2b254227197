/*
 * Runs the game without a window, stepping fixed frames until the limit is reached, a fatal error
 * is reported or a quit signal arrives. Each pass injects the due taps, lets the network pacing
 * wait, steps one frame and then shows the recorder the pixels. Every way out of the loop leads to
 * EndRun, which takes the outcome and gives the exit code.
 */
#include "app/headless_runner.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/engine_host.h"
#include "app/network_pacing.h"
#include "app/quit_signals.h"
#include "app/run_ending.h"
#include "app/screenshot_recorder.h"
#include "app/tap_schedule.h"
#include "engine/render/camera.h"
#include "engine/render/software_renderer.h"
#include "engine/time/frame_loop.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / EngineHost::kFrameRate;
constexpr double kDefaultSeconds = 3.0;

}  // namespace

int RunHeadless(const Options& options, const StartView& startView, std::ostream& out,
                std::ostream& err) {
  const QuitSignals signals;
  RunLimit limit = options.limit;
  if (!limit.bounded()) limit.seconds = kDefaultSeconds;

  std::optional<ScreenshotRecorder> recorder;
  if (!OpenRecorder(options, recorder, err)) return 1;

  engine::SoftwareRenderer renderer(engine::kScreenWidth, engine::kScreenHeight);
  // The host keeps using the renderer until it is destroyed, so the renderer is declared first.
  EngineHost host(renderer);
  startView(host);
  TapSchedule taps(options.taps);
  engine::SteppedFrames frames(host.world());
  NetworkPacing pacing(host.world());
  const engine::FrameTime& time = host.world().time();

  RunOutcome run;
  if (recorder) run.recorder = &*recorder;
  // Tested before the first frame too, so a start view that reports a fatal error runs none.
  while (!limit.Reached(time.frameCount, time.unscaledTime) && host.fatalError().empty() &&
         !signals.received()) {
    taps.InjectDue(time.unscaledTime, host.input());
    pacing.BeforeFrame(kFrameSeconds);
    frames.Step(kFrameSeconds);
    if (recorder &&
        !recorder->OnFrame(renderer.target(), time.frameCount, time.unscaledTime, run.error)) {
      run.failed = true;
      break;
    }
  }
  run.signal = signals.received();
  const std::string tapCount =
      ", " + std::to_string(taps.injected()) + " of " + std::to_string(taps.total()) + " taps";
  return EndRun(host, renderer, std::move(run), "headless", tapCount, out, err);
}

}  // namespace app
