#pragma once

#include <iosfwd>

#include "app/options.h"
#include "app/start_view.h"

namespace app {

// A headless run played by the scripted player on the software renderer, in frames of exactly
// 1/60 s with the engine random seeded alike every run. Prints "level <n> won cash <balance>" or
// "level <n> lost cash <balance>" on `out` once each level end's popup has paid (the balance in
// the cash currency's digits), "web ad <scene> closed reward <amount>" once each web-ad page
// has ended (0 for a page closed unpaid), and stops once `options.levels` levels ended and the next
// one is laid out, then closes like every run (exit 0). With screenshots asked for, it keeps each
// level once laid out, with its level end popup, and once the popup has paid. A run that reaches
// its bound (the options' limit, else an hour of game time) before that fails with exit code 1.
int RunAutoplay(const Options& options, const StartView& startView, std::ostream& out,
                std::ostream& err);

}  // namespace app
