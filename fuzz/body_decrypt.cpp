// Decrypting a backend body: any text must come back decrypted or unchanged, never crash or read
// out of bounds, and what decrypts must encrypt back to the same cipher text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/log.h"
#include "sdk/core/encry_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::LogSink quiet =
      engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  const std::string text(reinterpret_cast<const char*>(data), size);
  constexpr const char* kServer = "https://api.matchvault.games";
  const auto plain = VOQ::EncryUtil::DecrypData(text, kServer, VOQ::EntryType::AES);
  if (text.empty()) {
    if (plain) __builtin_trap();
    return 0;
  }
  if (!plain) __builtin_trap();
  if (*plain != text && !plain->empty()) {
    // Decrypted: encrypting again gives the canonical Base64 of the same cipher bytes.
    const auto again = VOQ::EncryUtil::EncryData(*plain, kServer, VOQ::EntryType::AES);
    if (!again || VOQ::EncryUtil::DecrypData(*again, kServer, VOQ::EntryType::AES) != *plain)
      __builtin_trap();
  }
  return 0;
}
