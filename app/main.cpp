// Entry point of the game: a window when a display exists or --headless, with the options
// that bound, script and record a run.
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/start_view.h"
#include "app/window_runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "matchvault: " << parsed.error << "\n" << app::Usage("matchvault");
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::Usage("matchvault");
    return 0;
  }
  const app::Options& options = parsed.options;
  return options.headless ? app::RunHeadless(options, app::ShowSampleView, std::cout, std::cerr)
                          : app::RunWindow(options, app::ShowSampleView, std::cout, std::cerr);
}
