// Body cipher throughput on a 64 KiB body: the SDK's encrypt+Base64 and decode+decrypt next to a
// bare OpenSSL AES-128-CBC pass over the same buffer. Encrypt+Base64 should keep at least 0.8 of
// the bare cipher's throughput, decode+decrypt at least as much.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "sdk/core/encry_util.h"

namespace {

constexpr size_t kBodySize = 64 * 1024;
constexpr const char* kServer = "https://api.matchvault.games";

std::string Body() {
  std::string body;
  body.reserve(kBodySize);
  while (body.size() < kBodySize) body += R"({"event":"level_end","level":12,"cash":0.25},)";
  body.resize(kBodySize);
  return body;
}

void BM_SdkEncryptBase64(benchmark::State& state) {
  const std::string body = Body();
  for (auto _ : state) {
    auto cipher = VOQ::EncryUtil::EncryData(body, kServer, VOQ::EntryType::AES);
    benchmark::DoNotOptimize(cipher);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBodySize);
}
BENCHMARK(BM_SdkEncryptBase64);

void BM_SdkDecodeDecrypt(benchmark::State& state) {
  const std::string cipher = *VOQ::EncryUtil::EncryData(Body(), kServer, VOQ::EntryType::AES);
  for (auto _ : state) {
    auto plain = VOQ::EncryUtil::DecrypData(cipher, kServer, VOQ::EntryType::AES);
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBodySize);
}
BENCHMARK(BM_SdkDecodeDecrypt);

void BM_RawEvpAes128Cbc(benchmark::State& state) {
  const std::string body = Body();
  const std::string key = VOQ::EncryUtil::GetPPPP(kServer);
  const std::string iv = VOQ::EncryUtil::GetVVVV(kServer);
  std::string out(kBodySize + 16, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  for (auto _ : state) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    int written = 0;
    int tail = 0;
    EVP_EncryptUpdate(context, bytes, &written, reinterpret_cast<const unsigned char*>(body.data()),
                      static_cast<int>(body.size()));
    EVP_EncryptFinal_ex(context, bytes + written, &tail);
    EVP_CIPHER_CTX_free(context);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBodySize);
}
BENCHMARK(BM_RawEvpAes128Cbc);

}  // namespace
