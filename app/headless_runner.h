#pragma once

#include <iosfwd>

#include "app/options.h"
#include "app/start_view.h"

namespace app {

// A run with no window: the software renderer draws 720x1280 frames of exactly 1/60 s of game
// time, scripted taps arrive at their times, and screenshots go where the options say. Without
// a bound it runs 3 seconds. Prints one line per screenshot and a closing summary to `out`,
// errors to `err`; answers the process exit code.
int RunHeadless(const Options& options, const StartView& startView, std::ostream& out,
                std::ostream& err);

}  // namespace app
