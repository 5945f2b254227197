#include "sdk/core/base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

namespace VOQ {
namespace {

std::string OpenSslBase64(const std::string& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
  return text;
}

std::string RandomBytes(size_t size, std::mt19937& random) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Every length across several 12-byte groups and all three tails, and a whole 64 KiB body, of
// random bytes: the text is OpenSSL's to the character and decodes back to the bytes.
TEST(Base64Test, EncodesAsOpenSslDoesAtEveryLength) {
  std::mt19937 random(9);
  std::vector<size_t> sizes(301);
  for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = i;
  sizes.push_back(64 * 1024);
  for (size_t size : sizes) {
    const std::string bytes = RandomBytes(size, random);
    const std::string text = Base64Encode(bytes);
    ASSERT_EQ(text, OpenSslBase64(bytes)) << size << " bytes";
    ASSERT_EQ(Base64Decode(text), bytes) << size << " bytes";
  }
  EXPECT_EQ(Base64Encode("any carnal pleasure."), "YW55IGNhcm5hbCBwbGVhc3VyZS4=");
  EXPECT_EQ(Base64Encode(std::string(18, '\xff')), "////////////////////////");
}

}  // namespace
}  // namespace VOQ
