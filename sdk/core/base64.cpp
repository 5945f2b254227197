#include "sdk/core/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MATCHVAULT_BASE64_SSSE3 1
#endif

namespace VOQ {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

bool IsSpace(char ch) {
  return kWhiteSpace.find(ch) != std::string_view::npos;
}

// Decodes text without white space. OpenSSL's block decoder rejects characters outside the
// alphabet but reads "=" anywhere as zero bits, so padding is checked here: at most two "=", and
// only at the very end.
bool DecodeWithoutSpace(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  out.clear();
  if (text.empty()) return true;
  const void* first_pad = std::memchr(text.data(), '=', text.size());
  size_t padding = 0;
  if (first_pad) {
    padding = text.size() - static_cast<size_t>(static_cast<const char*>(first_pad) - text.data());
    if (padding > 2 || (padding == 2 && text.back() != '=')) return false;
  }
  out.resize(3 * (text.size() / 4));
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<size_t>(written) < padding) return false;
  out.resize(static_cast<size_t>(written) - padding);
  return true;
}

#if defined(MATCHVAULT_BASE64_SSSE3)
// Encodes whole groups of 12 bytes into 16 characters, 16 bytes of input read at a time, while at
// least 16 remain; returns how many bytes it took. Each lane computes the same six-bit indices and
// alphabet as OpenSSL's encoder, which does the rest and the padding.
__attribute__((target("ssse3"))) size_t EncodeGroupsSsse3(unsigned char* out,
                                                          const unsigned char* in, size_t size) {
  // Each 3-byte group spread over 4 lanes of 8 bits, the bytes in the order the bits are taken.
  const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
  // Per index range (0-25, 26-51, 52-61, 62, 63), what turns the index into its character.
  const __m128i offsets =
      _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                    '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
  size_t taken = 0;
  for (; taken + 16 <= size; taken += 12, out += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + taken));
    v = _mm_shuffle_epi8(v, spread);
    // The four six-bit indices of each group, one per byte.
    const __m128i high =
        _mm_mulhi_epu16(_mm_and_si128(v, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
    const __m128i low =
        _mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
    const __m128i indices = _mm_or_si128(high, low);
    // Which offset applies: 0 for 0-25, 13 for 26-51, 1-12 for 52 and above.
    __m128i range = _mm_subs_epu8(indices, _mm_set1_epi8(51));
    range = _mm_or_si128(
        range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), indices), _mm_set1_epi8(13)));
    const __m128i text = _mm_add_epi8(_mm_shuffle_epi8(offsets, range), indices);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), text);
  }
  return taken;
}

// As EncodeGroupsSsse3, two groups of 12 bytes per step into 32 characters, each 128-bit lane
// holding one group, while at least 28 bytes remain (the second lane's load reads 16).
__attribute__((target("avx2"))) size_t EncodeGroupsAvx2(unsigned char* out, const unsigned char* in,
                                                        size_t size) {
  const __m256i spread =
      _mm256_broadcastsi128_si256(_mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1));
  const __m256i offsets = _mm256_broadcastsi128_si256(
      _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                    '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0));
  size_t taken = 0;
  for (; taken + 28 <= size; taken += 24, out += 32) {
    __m256i v = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + taken + 12)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + taken)));
    v = _mm256_shuffle_epi8(v, spread);
    const __m256i high = _mm256_mulhi_epu16(_mm256_and_si256(v, _mm256_set1_epi32(0x0fc0fc00)),
                                            _mm256_set1_epi32(0x04000040));
    const __m256i low = _mm256_mullo_epi16(_mm256_and_si256(v, _mm256_set1_epi32(0x003f03f0)),
                                           _mm256_set1_epi32(0x01000010));
    const __m256i indices = _mm256_or_si256(high, low);
    __m256i range = _mm256_subs_epu8(indices, _mm256_set1_epi8(51));
    range = _mm256_or_si256(
        range,
        _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), indices), _mm256_set1_epi8(13)));
    const __m256i text = _mm256_add_epi8(_mm256_shuffle_epi8(offsets, range), indices);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), text);
  }
  return taken;
}
#endif

// Encodes `size` bytes into out, which has room for the text and OpenSSL's closing NUL; returns
// the text's length.
size_t EncodeBlock(unsigned char* out, const unsigned char* in, size_t size) {
  size_t taken = 0;
#if defined(MATCHVAULT_BASE64_SSSE3)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (avx2) taken = EncodeGroupsAvx2(out, in, size);
  if (ssse3) taken += EncodeGroupsSsse3(out + taken / 3 * 4, in + taken, size - taken);
#endif
  const size_t written = taken / 3 * 4;
  return written + static_cast<size_t>(
                       EVP_EncodeBlock(out + written, in + taken, static_cast<int>(size - taken)));
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  Base64EncodeAppend(bytes, out);
  return out;
}

void Base64EncodeAppend(std::string_view bytes, std::string& out) {
  if (bytes.empty()) return;
  const size_t at = out.size();
  out.resize(at + 4 * ((bytes.size() + 2) / 3));
  // The text fills the string exactly; OpenSSL's closing NUL lands on the string's own.
  out.resize(at + EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at),
                              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string bytes;
  if (!Base64DecodeTo(text, bytes)) return std::nullopt;
  return bytes;
}

bool Base64DecodeTo(std::string_view text, std::string& out) {
  // Bodies come without white space: decode them as they are. OpenSSL trims white space at the
  // ends by itself and refuses it inside, so only texts that start or end with it, or that it
  // refused, are cleaned of it and tried again.
  const bool spaced_ends = !text.empty() && (IsSpace(text.front()) || IsSpace(text.back()));
  if (!spaced_ends) {
    if (DecodeWithoutSpace(text, out)) return true;
    if (text.find_first_of(kWhiteSpace) == std::string_view::npos) return false;
  }
  std::string clean;
  clean.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(clean),
               [](char ch) { return !IsSpace(ch); });
  return DecodeWithoutSpace(clean, out);
}

}  // namespace VOQ
