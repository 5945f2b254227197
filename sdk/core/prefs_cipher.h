#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

// The string cipher of the encrypted preferences: AES-256-ECB with PKCS#7 padding whose key is
// the ASCII bytes of a 32-character text, cipher bytes written as standard Base64. The same plain
// text always gives the same cipher text, so an encrypted key finds its entry again.
//
// The key is a setting: the one given to SetKey, else $MATCHVAULT_PREFS_KEY as read on first use,
// else kDefaultKey. It must stay the same across versions, or stored values become unreadable.
// Safe from any thread.
class PrefsCipher {
 public:
  static constexpr std::string_view kDefaultKey = "MatchVault.Prefs#7Qz!Vault-2024k";
  static constexpr std::string_view kKeyEnvironmentVariable = "MATCHVAULT_PREFS_KEY";
  static constexpr size_t kKeyLength = 32;

  // Replaces the key (32 printable ASCII characters); anything else is refused with an error
  // logged. Takes effect for every later call.
  static bool SetKey(std::string_view key);
  // Chooses the key now (otherwise done on first use); a bad environment value is logged and
  // the default key is used.
  static void CreateCipher();

  // UTF-8 text -> AES -> Base64.
  static std::string Encrypt(std::string_view text);
  // Base64 -> AES -> text; nullopt when the text is not Base64 or does not decrypt.
  static std::optional<std::string> Decrypt(std::string_view text);

  // The value's little-endian bytes (IEEE-754 single for float, one byte 1/0 for bool) as Base64,
  // then Encrypt.
  static std::string EncryptInt(int32_t value);
  static std::string EncryptBool(bool value);
  static std::string EncryptFloat(float value);
  // The reverse; nullopt when the text does not decrypt, the inner Base64 is bad, or it holds
  // fewer bytes than the type needs (extra bytes are ignored, as the value is read from the
  // first ones).
  static std::optional<int32_t> DecryptInt(std::string_view text);
  static std::optional<bool> DecryptBool(std::string_view text);
  static std::optional<float> DecryptFloat(std::string_view text);

  // Encrypt, EncryptInt, EncryptBool and EncryptFloat without a new string: the cipher text is
  // appended to `out`, whose capacity is reused. The typed decryptions above reuse buffers of
  // their own thread, so neither allocates once the buffers have grown to the texts' sizes.
  static void AppendEncrypted(std::string_view text, std::string& out);
  static void AppendEncryptedInt(int32_t value, std::string& out);
  static void AppendEncryptedBool(bool value, std::string& out);
  static void AppendEncryptedFloat(float value, std::string& out);

  // Changes whenever SetKey replaces the key, so that a cipher text kept from before can be told
  // stale.
  static uint64_t KeyGeneration();
};

}  // namespace VOQ
