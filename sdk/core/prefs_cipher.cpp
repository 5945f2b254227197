/*
 * Turns preference values into encrypted Base64 text and back under one process-wide key. Text
 * goes through RunAes and then Base64; a typed value is first turned into little-endian bytes and
 * inner Base64, then takes the same path, and decryption runs the steps in reverse. The key sits
 * behind a mutex and each AES run works on its own copy, while intermediate data lives in
 * thread-local buffers, so threads share nothing but the key and its generation counter.
 */
#include "sdk/core/prefs_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/log/log.h"
#include "sdk/core/base64.h"

namespace VOQ {
namespace {

using Key = std::array<unsigned char, PrefsCipher::kKeyLength>;

struct CipherState {
  std::mutex mutex;
  std::optional<Key> key;  // chosen on first use, kept for the process
  std::atomic<uint64_t> generation{0};
};

// Buffers each thread reuses between calls: the AES bytes, the inner Base64 text of a typed
// value, and the inner bytes decoded from it.
thread_local std::string t_cipherBytes;
thread_local std::string t_innerText;
thread_local std::string t_innerBytes;

CipherState& State() {
  static CipherState state;
  return state;
}

bool IsValidKey(std::string_view key) {
  return key.size() == PrefsCipher::kKeyLength &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

Key ToKey(std::string_view text) {
  Key key{};
  // Copies exactly 32 bytes, so the text must be at least that long: callers pass a key that
  // passed IsValidKey, or the default.
  std::memcpy(key.data(), text.data(), key.size());
  return key;
}

// Called with the state's mutex held.
const Key& CurrentKey(CipherState& state) {
  // A key given to SetKey before first use is already here, and the environment is then not read.
  if (!state.key) {
    const char* configured = std::getenv(PrefsCipher::kKeyEnvironmentVariable.data());
    if (configured && IsValidKey(configured)) {
      state.key = ToKey(configured);
    } else {
      if (configured)
        engine::LogError(
            "PrefsCipher: $MATCHVAULT_PREFS_KEY is not 32 printable characters; "
            "using the default key");
      state.key = ToKey(PrefsCipher::kDefaultKey);
    }
  }
  return *state.key;
}

// Returns a copy made under the lock, so a SetKey on another thread cannot change the key in the
// middle of an AES run.
Key KeyNow() {
  CipherState& state = State();
  std::lock_guard lock(state.mutex);
  return CurrentKey(state);
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// AES of `input` in place of what `out` held; false when the library refuses it.
bool RunAes(bool encrypt, std::string_view input, std::string& out) {
  const Key key = KeyNow();
  Context ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr,
                                encrypt ? 1 : 0) != 1)
    return false;
  // Padding adds 1 to 16 bytes: 8 bytes of input give 16, and 16 give 32. `input` must not view
  // `out`, whose storage this may move.
  out.resize(input.size() + 16);
  int written = 0;
  int last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  // On failure `out` is left at its enlarged size with unfinished content, so callers must discard
  // it.
  if (EVP_CipherUpdate(ctx.get(), dst, &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1)
    return false;
  out.resize(static_cast<size_t>(written + last));
  return true;
}

// The text's decryption in place of what `out` held.
bool DecryptTo(std::string_view text, std::string& out) {
  // The cipher bytes stay in t_cipherBytes while RunAes reads them, so `out` has to be another
  // string.
  return Base64DecodeTo(text, t_cipherBytes) && RunAes(false, t_cipherBytes, out);
}

// For int32_t 1 the bytes are 01 00 00 00, the inner text is "AQAAAA==", and its 8 characters fill
// one padded AES block of 16 bytes.
template <typename T>
void AppendEncryptedBytes(T value, std::string& out) {
  std::array<char, sizeof(T)> bytes{};
  std::memcpy(bytes.data(), &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes.begin(), bytes.end());
  t_innerText.clear();
  Base64EncodeAppend(std::string_view(bytes.data(), bytes.size()), t_innerText);
  PrefsCipher::AppendEncrypted(t_innerText, out);
}

template <typename T>
std::string EncryptBytes(T value) {
  std::string out;
  AppendEncryptedBytes(value, out);
  return out;
}

// The first sizeof(T) bytes of the decrypted inner Base64, little-endian.
template <typename T>
std::optional<T> DecryptBytes(std::string_view text) {
  // Uses t_cipherBytes, t_innerText and t_innerBytes in turn, so no step overwrites the data it is
  // reading.
  if (!DecryptTo(text, t_innerText) || !Base64DecodeTo(t_innerText, t_innerBytes) ||
      t_innerBytes.size() < sizeof(T))
    return std::nullopt;
  std::array<char, sizeof(T)> raw{};
  std::memcpy(raw.data(), t_innerBytes.data(), sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
  T value;
  std::memcpy(&value, raw.data(), sizeof(T));
  return value;
}

}  // namespace

bool PrefsCipher::SetKey(std::string_view key) {
  if (!IsValidKey(key)) {
    engine::LogError("PrefsCipher: a key must be 32 printable ASCII characters; key unchanged");
    return false;
  }
  CipherState& state = State();
  std::lock_guard lock(state.mutex);
  state.key = ToKey(key);
  // Raised after the key and under the same lock, so whoever sees the new number also encrypts
  // with the new key or a later one. Setting an equal key raises it too; choosing the key on first
  // use does not.
  state.generation.fetch_add(1);
  return true;
}

uint64_t PrefsCipher::KeyGeneration() {
  return State().generation.load();
}

void PrefsCipher::CreateCipher() {
  KeyNow();
}

std::string PrefsCipher::Encrypt(std::string_view text) {
  std::string out;
  AppendEncrypted(text, out);
  return out;
}

void PrefsCipher::AppendEncrypted(std::string_view text, std::string& out) {
  // Encrypting whole blocks with padding cannot fail short of the library itself failing.
  if (!RunAes(true, text, t_cipherBytes)) t_cipherBytes.clear();
  // After a failure this encodes zero bytes instead of leftovers from an earlier call.
  Base64EncodeAppend(t_cipherBytes, out);
}

std::optional<std::string> PrefsCipher::Decrypt(std::string_view text) {
  std::string out;
  if (!DecryptTo(text, out)) return std::nullopt;
  return out;
}

void PrefsCipher::AppendEncryptedInt(int32_t value, std::string& out) {
  AppendEncryptedBytes(value, out);
}

void PrefsCipher::AppendEncryptedBool(bool value, std::string& out) {
  // sizeof(bool) is up to the implementation; unsigned char pins the stored form to one byte.
  AppendEncryptedBytes<unsigned char>(value ? 1 : 0, out);
}

void PrefsCipher::AppendEncryptedFloat(float value, std::string& out) {
  AppendEncryptedBytes(value, out);
}

std::string PrefsCipher::EncryptInt(int32_t value) {
  return EncryptBytes(value);
}

std::string PrefsCipher::EncryptBool(bool value) {
  return EncryptBytes<unsigned char>(value ? 1 : 0);
}

std::string PrefsCipher::EncryptFloat(float value) {
  return EncryptBytes(value);
}

std::optional<int32_t> PrefsCipher::DecryptInt(std::string_view text) {
  return DecryptBytes<int32_t>(text);
}

std::optional<bool> PrefsCipher::DecryptBool(std::string_view text) {
  const std::optional<unsigned char> byte = DecryptBytes<unsigned char>(text);
  if (!byte) return std::nullopt;
  return *byte != 0;
}

std::optional<float> PrefsCipher::DecryptFloat(std::string_view text) {
  return DecryptBytes<float>(text);
}

}  // namespace VOQ
