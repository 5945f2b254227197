// Entry point of the game: a window when a display exists or --headless, with the options
// that bound, script, record and autoplay a run.
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/autoplay_runner.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/run_log.h"
#include "app/start_view.h"
#include "app/window_runner.h"
#include "engine/storage/data_directory.h"
#include "sdk/core/voq_sdk.h"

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
  if (!options.dataDirectory.empty()) engine::SetDataDirectory(options.dataDirectory);
  // The whole log goes into the data folder; the console keeps to what a player needs.
  const app::RunLog log(engine::DataDirectory() / app::RunLog::kFileName, options.verbose,
                        std::cerr);
  std::cout << "log: " << log.file().string() << "\n";
  const int status =
      options.autoplay   ? app::RunAutoplay(options, app::ShowGame, std::cout, std::cerr)
      : options.headless ? app::RunHeadless(options, app::ShowGame, std::cout, std::cerr)
                         : app::RunWindow(options, app::ShowGame, std::cout, std::cerr);
  VOQ::VOQSDK::Shutdown();
  return status;
}
