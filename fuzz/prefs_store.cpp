// The preferences store's file as a crash, a full disk or an edit may leave it: opening must read
// what it can or move the file aside and start afresh, never crash; a save afterwards must be
// there when the store opens again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_folder.h"

namespace {

const test_support::TempFolder& Folder() {
  static const test_support::TempFolder folder("fuzz-prefs-store");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::LogSink quiet =
      engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  const std::filesystem::path& folder = Folder().path();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = folder / "prefs.db";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  bool saved = false;
  {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::Open(file);
    // Whatever the file held, each kind of read answers a value or its fallback.
    for (const char* key : {"level", "cash", "name", ""}) {
      prefs->GetString(key, "fallback");
      prefs->GetInt(key, -1);
      prefs->GetFloat(key, -1.0f);
    }
    prefs->SetString("name", "player");
    prefs->SetInt("level", 7);
    prefs->DeleteKey("cash");
    saved = prefs->Save();
  }
  // A store that could not be opened at all lives in memory only and has nothing to keep.
  if (!saved) return 0;
  std::unique_ptr<engine::Prefs> reopened = engine::Prefs::Open(file);
  if (reopened->GetString("name") != "player" || reopened->GetInt("level") != 7 ||
      reopened->HasKey("cash"))
    __builtin_trap();
  return 0;
}
