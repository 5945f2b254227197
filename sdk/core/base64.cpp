#include "sdk/core/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

namespace VOQ {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

bool IsSpace(char ch) {
  return kWhiteSpace.find(ch) != std::string_view::npos;
}

// Decodes text without white space. OpenSSL's block decoder rejects characters outside the
// alphabet but reads "=" anywhere as zero bits, so padding is checked here: at most two "=", and
// only at the very end.
std::optional<std::string> DecodeWithoutSpace(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  const void* first_pad = std::memchr(text.data(), '=', text.size());
  size_t padding = 0;
  if (first_pad) {
    padding = text.size() - static_cast<size_t>(static_cast<const char*>(first_pad) - text.data());
    if (padding > 2 || (padding == 2 && text.back() != '=')) return std::nullopt;
  }
  std::string out(3 * (text.size() / 4), '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<size_t>(written) < padding) return std::nullopt;
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // Bodies come without white space: decode them as they are. OpenSSL trims white space at the
  // ends by itself and refuses it inside, so only texts that start or end with it, or that it
  // refused, are cleaned of it and tried again.
  const bool spaced_ends = !text.empty() && (IsSpace(text.front()) || IsSpace(text.back()));
  if (!spaced_ends) {
    std::optional<std::string> bytes = DecodeWithoutSpace(text);
    if (bytes || text.find_first_of(kWhiteSpace) == std::string_view::npos) return bytes;
  }
  std::string clean;
  clean.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(clean),
               [](char ch) { return !IsSpace(ch); });
  return DecodeWithoutSpace(clean);
}

}  // namespace VOQ
