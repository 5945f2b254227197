// The body cipher against the openssl command line: a request body as the client sends it must
// decrypt with `openssl enc` under the key and IV derived from the domain, and a body openssl
// encrypts must decrypt in the SDK. This is what a backend written with any toolkit relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "sdk/core/encry_util.h"
#include "tests/support/temp_folder.h"

namespace VOQ {
namespace {

std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Runs openssl on `input` and answers what it printed, or nothing when it failed.
std::optional<std::string> OpenSsl(const std::string& arguments, const std::string& input) {
  const test_support::TempFolder folder("matchvault-openssl");
  const auto file = folder / "input.txt";
  std::ofstream(file, std::ios::binary) << input;
  const std::string command = "openssl " + arguments + " -in '" + file.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) return std::nullopt;
  return out;
}

class EncryUtilOpenSslTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl binary";
  }
  std::string CipherArguments(const std::string& url, bool decrypt) const {
    return std::string("enc -aes-128-cbc ") + (decrypt ? "-d " : "") + "-base64 -A -K " +
           Hex(EncryUtil::GetPPPP(url)) + " -iv " + Hex(EncryUtil::GetVVVV(url));
  }
};

TEST_F(EncryUtilOpenSslTest, ACapturedBodyDecryptsWithTheCommandLineAndBack) {
  const std::string body =
      R"({"method":"login","data":{"androidId":"a1b2c3","name":"Zoë","amount":"12.50"},)"
      R"("ts":1767052800000,"nonce":"9f2c"})";
  for (const std::string url : {"https://api.example.com", "https://127.0.0.1:8443"}) {
    const auto sent = EncryUtil::EncryData(body, url, EntryType::AES);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(OpenSsl(CipherArguments(url, /*decrypt=*/true), *sent), body) << url;

    auto answered = OpenSsl(CipherArguments(url, /*decrypt=*/false), body);
    ASSERT_TRUE(answered.has_value()) << url;
    while (!answered->empty() && answered->back() == '\n') answered->pop_back();
    EXPECT_EQ(answered, sent) << url;
    EXPECT_EQ(EncryUtil::DecrypData(*answered, url, EntryType::AES), body) << url;
  }
}

}  // namespace
}  // namespace VOQ
