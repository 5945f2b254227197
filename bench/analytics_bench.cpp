// The event store on the main thread: tracking 10,000 events through the facade (cost per event,
// and proof that tracking writes no file), the save of 10,000 pending rows written at once (as at
// pause and quit), and the main thread's part of the periodic save of 10,000 pending rows, which
// the worker then serialises and writes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/scene/world.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_device_mgr.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr int kEvents = 10000;

// Accepts every upload at once.
class AcceptingUploader final : public VOQ::BigDataUploader {
 public:
  void Send(VOQ::BigData, std::function<void(bool)> done) override { done(true); }
};

// A world with the editor device, a quiet configuration and a store whose file lives in a
// temporary folder.
class StoreBench {
 public:
  StoreBench() {
    VOQ::VOQConfig config;
    config.appKey = "bench-app-key";
    config.printLog = false;
    VOQ::VOQConfig::SetInstance(std::make_shared<VOQ::VOQConfig>(config));
    VOQ::VOQDeviceMgr::Instance();  // the device facts, made before timing
    VOQ::BigDataSettings settings;
    settings.file = file();
    settings.uploader = std::make_shared<AcceptingUploader>();
    settings.cycles = false;
    VOQ::BigDataManager::UseSettings(settings);
  }
  ~StoreBench() {
    VOQ::BigDataManager::Dispose();
    VOQ::BigDataManager::UseSettings({});
    VOQ::VOQConfig::SetInstance(nullptr);
  }

  std::filesystem::path file() const { return folder_.path() / "bigdata.dat"; }

 private:
  engine::testing::TempDataFolder folder_{"analytics-bench"};
  engine::World world_;
};

void TrackEvents() {
  for (int i = 0; i < kEvents; ++i)
    VOQ::Analytics::Track("game_level_suc", {"level", i, "cash", 0.25});
}

void TrackOneUntimed(benchmark::State& state) {
  state.PauseTiming();
  VOQ::Analytics::Track("game_level_suc", {"level", 1});
  state.ResumeTiming();
}

void BM_Track10000Events(benchmark::State& state) {
  StoreBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    VOQ::BigDataManager::Dispose();
    std::filesystem::remove(bench.file());
    VOQ::BigDataManager::getInstance();
    state.ResumeTiming();

    TrackEvents();

    state.PauseTiming();
    if (std::filesystem::exists(bench.file())) state.SkipWithError("tracking wrote the file");
    if (VOQ::BigDataManager::getInstance()->pendingCount() != size_t{kEvents})
      state.SkipWithError("events were lost");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
  state.counters["us_per_event"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kEvents),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Track10000Events)->Unit(benchmark::kMillisecond);

void BM_SaveOf10000PendingRows(benchmark::State& state) {
  StoreBench bench;
  TrackEvents();
  const std::shared_ptr<VOQ::BigDataManager> store = VOQ::BigDataManager::getInstance();
  for (auto _ : state) {
    TrackOneUntimed(state);  // a change to save
    if (!store->Save()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(bench.file())));
}
BENCHMARK(BM_SaveOf10000PendingRows)->Unit(benchmark::kMillisecond);

void BM_PeriodicSaveOf10000PendingRowsOnTheMainThread(benchmark::State& state) {
  StoreBench bench;
  TrackEvents();
  const std::shared_ptr<VOQ::BigDataManager> store = VOQ::BigDataManager::getInstance();
  for (auto _ : state) {
    TrackOneUntimed(state);  // a change to save
    store->SaveLater();
    state.PauseTiming();
    while (store->savingInBackground()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.ResumeTiming();
  }
  if (!std::filesystem::exists(bench.file())) state.SkipWithError("nothing was written");
}
// Few iterations: each waits for the worker's write (untimed).
BENCHMARK(BM_PeriodicSaveOf10000PendingRowsOnTheMainThread)
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
