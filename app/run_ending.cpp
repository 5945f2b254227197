/*
 * Opens and closes a run around its frame loop: OpenRecorder fills the optional recorder
 * beforehand, and EndRun turns the collected outcome into a last screenshot, a report and an exit
 * code. A fatal host error outranks a failed screenshot, and both outrank a quit signal, so the
 * first that applies decides the code.
 */
#include "app/run_ending.h"

#include <cstdio>
#include <ostream>

#include "app/quit_signals.h"

namespace app {

bool OpenRecorder(const Options& options, std::optional<ScreenshotRecorder>& recorder,
                  std::ostream& err) {
  if (options.screenshots.empty()) return true;
  recorder.emplace(options.screenshots);
  std::string error;
  if (recorder->Open(error)) return true;
  err << "matchvault: " << error << "\n";
  return false;
}

int EndRun(EngineHost& host, const engine::Renderer& renderer, RunOutcome outcome,
           std::string_view runner, std::string_view details, std::ostream& out,
           std::ostream& err) {
  const engine::FrameTime& time = host.world().time();
  // Finish comes before host.Quit(), so the picture is read before components react to quitting.
  // After an earlier failure it is skipped, which keeps the first reason in outcome.error.
  if (outcome.recorder && !outcome.failed)
    outcome.failed = !outcome.recorder->Finish(renderer.ReadPixels(), time.frameCount,
                                               time.unscaledTime, outcome.error);
  host.Quit();

  if (!host.fatalError().empty()) {
    err << "matchvault: " << host.fatalError() << "\n";
    return 1;
  }
  if (outcome.failed) {
    err << "matchvault: " << outcome.error << "\n";
    return 1;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", time.unscaledTime);
  out << runner << ": " << time.frameCount << " frames, " << seconds << " s" << details;
  if (outcome.recorder)
    out << ", " << outcome.recorder->written() << " screenshots in "
        << outcome.recorder->folder().string();
  out << "\n";
  if (outcome.signal == 0) return 0;
  err << "matchvault: " << QuitSignals::Name(outcome.signal) << " received; saved and quit\n";
  return QuitSignals::ExitCode(outcome.signal);
}

}  // namespace app
