#include "app/headless_runner.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "app/engine_host.h"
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
  RunLimit limit = options.limit;
  if (!limit.bounded()) limit.seconds = kDefaultSeconds;

  std::optional<ScreenshotRecorder> recorder;
  std::string error;
  if (!options.screenshots.empty()) {
    recorder.emplace(options.screenshots, out);
    if (!recorder->Open(error)) {
      err << "matchvault: " << error << "\n";
      return 1;
    }
  }

  engine::SoftwareRenderer renderer(engine::kScreenWidth, engine::kScreenHeight);
  EngineHost host(renderer);
  startView(host);
  TapSchedule taps(options.taps);
  engine::SteppedFrames frames(host.world());
  const engine::FrameTime& time = host.world().time();

  bool failed = false;
  while (!limit.Reached(time.frameCount, time.unscaledTime) && host.fatalError().empty()) {
    taps.InjectDue(time.unscaledTime, host.input());
    frames.Step(kFrameSeconds);
    if (recorder &&
        !recorder->OnFrame(renderer.target(), time.frameCount, time.unscaledTime, error)) {
      failed = true;
      break;
    }
  }
  if (recorder && !failed)
    failed = !recorder->Finish(renderer.target(), time.frameCount, time.unscaledTime, error);
  host.Quit();

  if (!host.fatalError().empty()) {
    err << "matchvault: " << host.fatalError() << "\n";
    return 1;
  }
  if (failed) {
    err << "matchvault: " << error << "\n";
    return 1;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", time.unscaledTime);
  out << "headless: " << time.frameCount << " frames, " << seconds << " s, " << taps.injected()
      << " of " << taps.total() << " taps";
  if (recorder)
    out << ", " << recorder->written() << " screenshots in " << recorder->folder().string();
  out << "\n";
  return 0;
}

}  // namespace app
