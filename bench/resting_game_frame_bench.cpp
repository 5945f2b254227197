// The running game's steady frame: the whole game booted headless against the stand-in backend
// (in-process, on loopback), its SDK started, the first level laid out, the start's event rows
// uploaded, and the board left alone. Each measured frame is one frame of the game as the headless
// runner steps it; over a minute of game time the event store's save and upload cycles, the timers,
// the ad network's clock and the online-time counter all come round. Reports the frame time, the
// heap allocations per frame and the number of frames that allocated at all, which must be zero.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/engine_host.h"
#include "app/network_pacing.h"
#include "app/on_demand_renderer.h"
#include "app/start_view.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/software_renderer.h"
#include "engine/time/frame_loop.h"
#include "platform/bootstrap/sdk_bootstrap.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/config_override.h"
#include "server/backend_server.h"
#include "server/backend_settings.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBootFrames = 60 * 40;  // loading, the SDK's start, the first level laid out
constexpr int kQuietBoundFrames = 60 * 120;
constexpr int kMeasuredFrames = 60 * 65;  // past six save cycles and two upload cycles

void BM_RestingGameFrame(benchmark::State& state) {
  // The backend's data, the game's data folder and the override that points the SDK at it.
  const engine::testing::TempDataFolder folder("resting-game-frame-bench");
  // The service as ./play.sh starts it: credentials from the shipped SDK configuration.
  const std::string dataDir = (folder.path() / "backend").string();
  const char* argv[] = {"matchvault-backend", "--port", "0", "--data", dataDir.c_str()};
  std::string error;
  const std::optional<backend::BackendOptions> options = backend::ParseBackendOptions(
      5, argv, [](std::string_view) { return std::optional<std::string>(); }, &error);
  if (!options) return state.SkipWithError(("backend options: " + error).c_str());
  backend::BackendServer server(*options);
  if (!server.Start(&error)) return state.SkipWithError(("backend: " + error).c_str());
  const std::filesystem::path overrideFile = folder.path() / "config-override.json";
  std::ofstream(overrideFile)
      << R"({"serverUrl": ")" << server.url() << R"(", "statUrl": ")" << server.url()
      << R"(", "useLocalValueConfig": true, "forceLocalValueConfig": false})";
  ::setenv(std::string(VOQ::ConfigOverride::kVariable).c_str(), overrideFile.c_str(), 1);
  ::setenv(std::string(platform::SdkBootstrapOptions::kCaFileVariable).c_str(),
           server.certificatePath().c_str(), 1);

  engine::SharedRandom().Seed(20240501);
  engine::SoftwareRenderer target(engine::kScreenWidth, engine::kScreenHeight);
  app::OnDemandRenderer renderer(target);
  size_t allocations = 0;
  size_t framesThatAllocated = 0;
  {
    app::EngineHost host(renderer);
    app::StartGame(host);
    engine::SteppedFrames frames(host.world());
    app::NetworkPacing pacing(host.world());
    const auto step = [&] {
      pacing.BeforeFrame(kFrame);
      frames.Step(kFrame);
    };
    for (int i = 0; i < kBootFrames; ++i) step();
    if (!host.fatalError().empty()) return state.SkipWithError(host.fatalError().c_str());
    // The rows of the start go up with the next upload cycles; the board then rests.
    const auto quiet = [] {
      const auto store = VOQ::BigDataManager::existingInstance();
      return store && store->pendingCount() == 0 && !store->uploadInFlight() &&
             !store->savingInBackground();
    };
    for (int i = 0; i < kQuietBoundFrames && !quiet(); ++i) step();
    if (!quiet()) return state.SkipWithError("the event store never emptied after the start");
    for (int i = 0; i < 60; ++i) step();

    for (auto _ : state) {
      state.PauseTiming();
      pacing.BeforeFrame(kFrame);  // waits for the backend, not part of the frame
      state.ResumeTiming();
      engine::testing::AllocationCounter counter;
      frames.Step(kFrame);
      const size_t made = counter.count();
      allocations += made;
      framesThatAllocated += made > 0 ? 1 : 0;
    }
    host.Quit();
  }
  server.Stop();
  ::unsetenv(std::string(VOQ::ConfigOverride::kVariable).c_str());
  ::unsetenv(std::string(platform::SdkBootstrapOptions::kCaFileVariable).c_str());

  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["frames_that_allocated"] = static_cast<double>(framesThatAllocated);
  if (allocations != 0) {
    const std::string message =
        "steady frames of the running game allocated: " + std::to_string(allocations) +
        " allocations in " + std::to_string(framesThatAllocated) + " frames";
    state.SkipWithError(message.c_str());
  }
}
BENCHMARK(BM_RestingGameFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
