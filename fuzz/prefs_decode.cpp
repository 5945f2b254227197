// Stored encrypted preferences as a player could have edited them: every getter must read a
// value or fall back to its default, never read out of bounds or throw.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "sdk/core/encrypted_prefs.h"
#include "sdk/core/prefs_cipher.h"
#include "tests/support/temp_folder.h"

// A record stored as JSON; outside the unnamed namespace because the macro also defines a
// writer this target never calls.
namespace prefs_decode_fuzz {
struct Blob {
  int a = 0;
  std::string b;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Blob, a, b)
}  // namespace prefs_decode_fuzz

namespace {

using prefs_decode_fuzz::Blob;

bool Setup() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  // Nothing is ever saved: the store works from memory once its folder is gone.
  const test_support::TempFolder folder("fuzz-prefs");
  engine::SetPlayerPrefs(engine::Prefs::Open(folder / "prefs.db"));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  using VOQ::EncryptedPrefs;
  using VOQ::PrefsCipher;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The text as a whole stored entry (type character and cipher text).
  engine::PlayerPrefs().SetString(EncryptedPrefs::StoredKey("key"), text);
  EncryptedPrefs::GetEncryptedInt("key", 0);
  EncryptedPrefs::GetEncryptedFloat("key", 0);
  EncryptedPrefs::GetEncryptedBool("key", false);
  EncryptedPrefs::GetEncryptedString("key", "");
  EncryptedPrefs::GetEncryptedDateTime("key", {});
  EncryptedPrefs::GetObject<Blob>("key", {});

  // The text as the plain value inside a well-formed entry.
  EncryptedPrefs::SetEncryptedString("inner", text);
  if (EncryptedPrefs::GetEncryptedString("inner", "") != text) __builtin_trap();
  EncryptedPrefs::GetEncryptedDateTime("inner", {});
  EncryptedPrefs::GetObject<Blob>("inner", {});
  PrefsCipher::DecryptInt(PrefsCipher::Encrypt(text));
  PrefsCipher::DecryptFloat(text);
  return 0;
}
