// What saving the preferences costs the frame that changed them. The end-of-frame autosave hands
// the frame's changes to the store's writer thread (SaveInBackground); a save on the frame's own
// thread (Save, one SQLite transaction synced to disk) is measured beside it for comparison.
// The frame budget at 45 frames per second is 22 ms. Arguments: the keys changed in the frame
// (a level end changes a handful; 100 is far beyond any frame of the game).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/support/temp_data_folder.h"

namespace {

// A store in a temporary folder, and keys shaped like the game's encrypted entries.
class Store {
 public:
  explicit Store(int keys) : prefs_(engine::Prefs::Open(folder_.path() / "prefs.db")) {
    for (int i = 0; i < keys; ++i)
      keys_.push_back("ENC-" + std::string(40, static_cast<char>('A' + i % 26)) +
                      std::to_string(i));
  }

  // The frame's own changes: every key gets a new value of a stored balance's size.
  void Change(int64_t frame) {
    for (const std::string& key : keys_)
      prefs_->SetString(key, "2" + std::to_string(frame) + value_);
  }
  engine::Prefs& prefs() { return *prefs_; }

 private:
  engine::testing::TempDataFolder folder_{"prefs-bench"};
  std::unique_ptr<engine::Prefs> prefs_;
  std::vector<std::string> keys_;
  const std::string value_ = std::string(40, 'x');
};

// Times `save` after each frame's changes (made outside the measurement).
template <class Save>
void MeasureSaves(benchmark::State& state, Save save) {
  Store store(static_cast<int>(state.range(0)));
  int64_t frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.Change(++frame);
    state.ResumeTiming();
    if (!save(store.prefs())) state.SkipWithError("the save failed");
  }
  store.prefs().Save();  // the handed writes finish after the measurement
}

void BM_SaveInBackground(benchmark::State& state) {
  MeasureSaves(state, [](engine::Prefs& prefs) {
    prefs.SaveInBackground();
    return true;
  });
}
BENCHMARK(BM_SaveInBackground)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SaveOnTheFrame(benchmark::State& state) {
  MeasureSaves(state, [](engine::Prefs& prefs) { return prefs.Save(); });
}
BENCHMARK(BM_SaveOnTheFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
