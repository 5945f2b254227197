#include "sdk/core/encry_util.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "tests/sdk/core/scoped_config.h"

namespace VOQ {
namespace {

TEST(EncryUtilTest, RegistrableDomainOfAddresses) {
  const struct {
    const char* address;
    const char* domain;
  } cases[] = {
      {"example.com", "example.com"},
      {"https://WWW.Api.Example.COM/v1/login?x=1", "example.com"},
      {"  http://shop.eu.example.com  ", "example.com"},
      {"a.b.com.cn", "b.com.cn"},  // the longer suffix wins over ".cn"
      {"https://sdk.maker.games", "maker.games"},
      // A port, a bare IP number or an unknown suffix: no domain, hence one shared key.
      {"api.example.com:8080", ""},
      {"https://example.com:8443/x", ""},
      {"10.0.0.1", ""},
      {"http://127.0.0.1:8080/", ""},
      {"intranet.local", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EncryUtil::GetTopDomainName(c.address), c.domain) << c.address;
}

// Vectors computed outside this code base:
//   printf 'example.com' | md5sum  -> 5ababd603b22780302dd8d83498e5172
//   printf '' | md5sum             -> d41d8cd98f00b204e9800998ecf8427e
// and the cipher texts with `openssl enc -aes-128-cbc -K <hex of key text> -iv <hex of IV
// text> -base64 -A`.
TEST(EncryUtilTest, KeyAndIvAreTheHalvesOfTheDomainsMd5) {
  EXPECT_EQ(EncryUtil::GetPPPP("https://api.example.com"), "5ababd603b227803");
  EXPECT_EQ(EncryUtil::GetVVVV("https://api.example.com"), "02dd8d83498e5172");
  EXPECT_EQ(EncryUtil::GetPPPP("HTTPS://WWW.EXAMPLE.COM"), "5ababd603b227803");
  EXPECT_EQ(EncryUtil::GetPPPP("http://127.0.0.1:8080"), "d41d8cd98f00b204");
  EXPECT_EQ(EncryUtil::GetVVVV("http://127.0.0.1:8080"), "e9800998ecf8427e");
}

TEST(EncryUtilTest, FixedCipherVectors) {
  EXPECT_EQ(EncryUtil::EncryData(R"({"op":"login"})", "https://api.example.com", EntryType::AES),
            "1cxef0+90YxzXr0sCuXuEQ==");
  EXPECT_EQ(EncryUtil::EncryData("hello", "http://127.0.0.1:8080", EntryType::AES),
            "PV/R9z98nf+Id423sxHY7w==");
  EXPECT_EQ(EncryUtil::DecrypData("1cxef0+90YxzXr0sCuXuEQ==", "api.example.com", EntryType::AES),
            R"({"op":"login"})");
}

TEST(EncryUtilTest, AnEmptyUrlMeansTheConfiguredServer) {
  ScopedConfig scoped;
  scoped.config().serverUrl = "http://game.example.com";
  EXPECT_EQ(EncryUtil::EncryData(R"({"op":"login"})", "", EntryType::AES),
            "1cxef0+90YxzXr0sCuXuEQ==");
  EXPECT_EQ(EncryUtil::DecrypData("1cxef0+90YxzXr0sCuXuEQ==", "", EntryType::AES),
            R"({"op":"login"})");
}

TEST(EncryUtilTest, RoundTripsAcrossBlockBoundaries) {
  const std::string texts[] = {
      "a",
      std::string(15, 'x'),
      std::string(16, 'x'),
      std::string(17, 'x'),
      "{\"name\":\"现金\",\"emoji\":\"\xF0\x9F\x92\xB0\"}",
      std::string(64 * 1024, 'z'),
  };
  for (const std::string& text : texts) {
    const auto cipher = EncryUtil::EncryData(text, "https://api.example.com", EntryType::AES);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size() % 4, 0u);
    EXPECT_EQ(EncryUtil::DecrypData(*cipher, "https://api.example.com", EntryType::AES), text);
  }
}

TEST(EncryUtilTest, Base64TypeAndEmptyContent) {
  EXPECT_EQ(EncryUtil::EncryData("body", "example.com", EntryType::Base64), "");
  EXPECT_EQ(EncryUtil::DecrypData("body", "example.com", EntryType::Base64), "body");
  EXPECT_EQ(EncryUtil::EncryData("", "example.com", EntryType::AES), std::nullopt);
  EXPECT_EQ(EncryUtil::DecrypData("", "example.com", EntryType::AES), std::nullopt);
}

TEST(EncryUtilTest, WhatDoesNotDecryptComesBackUnchangedWithAnErrorLogged) {
  const std::string under_other_key =
      *EncryUtil::EncryData("a secret body text", "other-domain.net", EntryType::AES);
  const std::string cases[] = {
      "not base64!",
      "1cxef0+90YxzXr0sCuXuEQ",  // padding cut off
      "aGVsbG8=",                // valid Base64, not whole cipher blocks
      "====",                    // padding only
      R"({"plain":"json"})",     // a body that was never encrypted
      under_other_key,           // whole blocks under the wrong key: padding fails
  };
  for (const std::string& text : cases) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(EncryUtil::DecrypData(text, "https://api.example.com", EntryType::AES), text);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "解密失败：")) << text;
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, text)) << "the input is not logged";
  }
}

}  // namespace
}  // namespace VOQ
