#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/engine_host.h"
#include "app/options.h"
#include "app/screenshot_recorder.h"
#include "engine/render/renderer.h"

namespace app {

// Makes the screenshot recorder when the options ask for screenshots. False, with the reason
// written to `err`, when its folder cannot be made.
bool OpenRecorder(const Options& options, std::optional<ScreenshotRecorder>& recorder,
                  std::ostream& err);

// How a run's frames went, for the runner to close it with EndRun.
struct RunOutcome {
  ScreenshotRecorder* recorder = nullptr;  // nullptr: no screenshots were asked for
  bool failed = false;                     // a screenshot could not be written
  std::string error;                       // why, when failed
  int signal = 0;                          // the quit signal that ended the run, or 0
};

// Closes a run the same way for every runner: the recorder keeps the last frame the renderer
// shows, every component hears that the application quits, then the run reports. A fatal error
// of the host or a failed screenshot goes to `err` and answers exit code 1; otherwise one line
// "<runner>: <frames> frames, <seconds> s<details>[, <n> screenshots in <folder>]" goes to
// `out` and the answer is 0, or, when a quit signal ended the run, a line naming it goes to `err`
// and the answer is the signal's exit code.
int EndRun(EngineHost& host, const engine::Renderer& renderer, RunOutcome outcome,
           std::string_view runner, std::string_view details, std::ostream& out, std::ostream& err);

}  // namespace app
