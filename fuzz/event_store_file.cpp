// The event store's pending file as a crash, a full disk or an edit may leave it. The first byte
// chooses how the rest is written: as it stands (bit 0 clear) or as the decrypted row list,
// encrypted as the store writes it (bit 0 set), so both the cipher and the row checks are
// reached. Loading must keep the rows or move the file aside, never crash; the rows it keeps
// save and load back the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/voq_config.h"
#include "tests/support/temp_folder.h"

namespace {

// Uploads never happen here: the store's cycles are off.
class NoUploads final : public VOQ::BigDataUploader {
 public:
  void Send(VOQ::BigData, std::function<void(bool)> done) override { done(false); }
};

const test_support::TempFolder& Folder() {
  static const test_support::TempFolder folder("fuzz-event-store");
  return folder;
}

bool Setup() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  auto config = std::make_shared<VOQ::VOQConfig>();
  config->serverUrl = "https://api.matchvault.games";
  VOQ::VOQConfig::SetInstance(config);
  return true;
}

VOQ::BigDataSettings Settings(const std::filesystem::path& file) {
  VOQ::BigDataSettings settings;
  settings.file = file;
  settings.uploader = std::make_shared<NoUploads>();
  settings.now = [] { return VOQ::Utils::LocalTime{}; };
  settings.device = []() -> VOQ::iDeviceInfo* { return nullptr; };
  settings.attribution = [] { return VOQ::BigDataAttribution{}; };
  settings.cycles = false;
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  if (size == 0) return 0;
  const std::filesystem::path& folder = Folder().path();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = folder / "bigdata.dat";

  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) text = VOQ::EncryUtil::EncryData(text, "", VOQ::EntryType::AES).value_or("");
  std::ofstream(file, std::ios::binary) << text;

  std::vector<VOQ::BigDataFinalData> loaded;
  {
    VOQ::BigDataManager store(Settings(file));
    loaded = store.PendingRows();
    if (!store.Save()) __builtin_trap();
  }
  VOQ::BigDataManager again(Settings(file));
  if (again.PendingRows() != loaded) __builtin_trap();
  return 0;
}
