#pragma once

#include <iosfwd>

#include "app/options.h"
#include "app/start_view.h"

namespace app {

// A run in an SDL window: the 720x1280 portrait screen drawn by SdlRenderer into a frame
// texture and shown letterboxed in a window scaled to fit the display. Mouse (and the touches
// SDL turns into mouse events) and typed text reach the input system in screen pixels; frames
// are paced to 60 per second on the steady clock; closing the window ends the run. Scripted
// taps, bounds and screenshots work as in a headless run. Answers the process exit code.
int RunWindow(const Options& options, const StartView& startView, std::ostream& out,
              std::ostream& err);

}  // namespace app
