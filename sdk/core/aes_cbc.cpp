#include "sdk/core/aes_cbc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace VOQ {
namespace {

constexpr size_t kBlock = 16;

// The event store's writer thread may still be encrypting while the process exits, since the
// SDK's managers live until the end. OpenSSL's own clean-up at exit would free its cipher
// tables under that thread, so it is switched off here, before anything else starts OpenSSL;
// the memory goes with the process.
[[maybe_unused]] const bool kOpenSslKeptUntilExit =
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Runs one whole cipher pass; false when OpenSSL refuses (bad padding on decryption).
bool Run(bool encrypt, std::string_view in, std::string_view key, std::string_view iv,
         std::string& out) {
  if (key.size() != kBlock || iv.size() != kBlock)
    throw std::invalid_argument("AES-128-CBC needs a 16-byte key and IV");
  Context context(EVP_CIPHER_CTX_new());
  if (!context) throw std::runtime_error("out of memory for a cipher");
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv),
                        encrypt ? 1 : 0) != 1)
    throw std::runtime_error("cipher set-up failed");
  out.resize(in.size() + kBlock);
  auto* dest = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int tail = 0;
  if (EVP_CipherUpdate(context.get(), dest, &written, Bytes(in), static_cast<int>(in.size())) != 1)
    return false;
  if (EVP_CipherFinal_ex(context.get(), dest + written, &tail) != 1) return false;
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
  return true;
}

}  // namespace

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  std::string out;
  if (!Run(true, plain, key, iv, out)) throw std::runtime_error("AES encryption failed");
  return out;
}

std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key,
                                         std::string_view iv) {
  if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
  std::string out;
  if (!Run(false, cipher, key, iv, out)) return std::nullopt;
  return out;
}

}  // namespace VOQ
