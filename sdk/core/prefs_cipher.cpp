#include "sdk/core/prefs_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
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
};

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
  std::memcpy(key.data(), text.data(), key.size());
  return key;
}

// Called with the state's mutex held.
const Key& CurrentKey(CipherState& state) {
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

Key KeyNow() {
  CipherState& state = State();
  std::lock_guard lock(state.mutex);
  return CurrentKey(state);
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

std::optional<std::string> RunAes(bool encrypt, std::string_view input) {
  const Key key = KeyNow();
  Context ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr,
                                encrypt ? 1 : 0) != 1)
    return std::nullopt;
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1)
    return std::nullopt;
  out.resize(static_cast<size_t>(written + last));
  return out;
}

template <typename T>
std::string EncryptBytes(T value) {
  std::array<char, sizeof(T)> bytes{};
  std::memcpy(bytes.data(), &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes.begin(), bytes.end());
  return PrefsCipher::Encrypt(Base64Encode(std::string_view(bytes.data(), bytes.size())));
}

// The first sizeof(T) bytes of the decrypted inner Base64, little-endian.
template <typename T>
std::optional<T> DecryptBytes(std::string_view text) {
  const std::optional<std::string> inner = PrefsCipher::Decrypt(text);
  if (!inner) return std::nullopt;
  const std::optional<std::string> bytes = Base64Decode(*inner);
  if (!bytes || bytes->size() < sizeof(T)) return std::nullopt;
  std::array<char, sizeof(T)> raw{};
  std::memcpy(raw.data(), bytes->data(), sizeof(T));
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
  return true;
}

void PrefsCipher::CreateCipher() {
  KeyNow();
}

std::string PrefsCipher::Encrypt(std::string_view text) {
  // Encrypting whole blocks with padding cannot fail short of the library itself failing.
  return Base64Encode(RunAes(true, text).value_or(std::string()));
}

std::optional<std::string> PrefsCipher::Decrypt(std::string_view text) {
  const std::optional<std::string> bytes = Base64Decode(text);
  if (!bytes) return std::nullopt;
  return RunAes(false, *bytes);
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
