/*
 * Pins the results of the text helpers: gzip packing into Base64, digests, format checks,
 * splitting and search without regard to case. Most tests are tables of an input and its exact
 * answer. Malformed input is covered too, since some helpers answer false and others throw.
 */
#include "sdk/core/string_category.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace VOQ {
namespace {

TEST(StringCategoryTest, CompressRoundTripsWithTheSameFlagOnly) {
  // Covers empty text, plain ASCII, characters of several bytes including one that needs a
  // surrogate pair in UTF-16, and a long run that compresses well.
  const std::string texts[] = {"", "hello", "{\"k\":\"现金 💰\"}", std::string(100000, 'a')};
  for (const std::string& text : texts) {
    for (const bool utf8 : {true, false}) {
      const std::string packed = StringCategory::Compress(text, utf8);
      EXPECT_TRUE(StringCategory::IsBase64String(packed));
      EXPECT_EQ(StringCategory::Decompress(packed, utf8), text);
    }
  }
  // A wrong flag gives wrong text and no exception, so the caller has to remember which flag was
  // used for packing.
  const std::string utf16 = StringCategory::Compress("hello", false);
  EXPECT_NE(StringCategory::Decompress(utf16, true), "hello");
  EXPECT_NE(StringCategory::Decompress(StringCategory::Compress("hello", true), false), "hello");
}

TEST(StringCategoryTest, CompressWritesGzip) {
  // The backend and the build tool read these texts: the bytes must be a gzip member.
  const std::string packed = StringCategory::Compress("x", true);
  // Four Base64 characters hold exactly three bytes, so later header fields cannot affect this
  // check.
  EXPECT_EQ(packed.substr(0, 4), "H4sI");  // Base64 of 1f 8b 08
}

TEST(StringCategoryTest, DecompressRejectsMalformedInput) {
  const std::string whole = StringCategory::Compress("some network configuration", true);
  // The last case is cut to a multiple of four characters. It stays valid Base64, so the error has
  // to come from the incomplete gzip stream.
  const std::string cases[] = {
      "not base64!",
      "aGVsbG8gd29ybGQ=",                         // Base64, but not gzip
      whole.substr(0, whole.size() / 2 / 4 * 4),  // a truncated stream
  };
  for (const std::string& text : cases)
    EXPECT_THROW(StringCategory::Decompress(text, true), std::invalid_argument) << text;
}

TEST(StringCategoryTest, Md5) {
  EXPECT_EQ(StringCategory::MD5(""), "");
  // printf 'abc' | md5sum
  EXPECT_EQ(StringCategory::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(StringCategoryTest, IsBase64String) {
  // Whitespace around the text is ignored, but blank text is refused. Padding may only end the
  // text, with at most two signs, and the length must be a multiple of four. The URL-safe letters
  // - and _ do not count as Base64.
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"", false},     {"   ", false},  {"QUJD", true},     {" QUJD\n", true},
      {"QUI=", true},  {"QQ==", true},  {"Q===", false},    {"QUJDRA", false},
      {"QU=D", false}, {"QUJ!", false}, {"+/+/Pw==", true}, {"-_-_", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringCategory::IsBase64String(c.text), c.expected) << c.text;
  // A million characters would exhaust the stack of a check that recurses once per character.
  EXPECT_TRUE(StringCategory::IsBase64String(std::string(1 << 20, 'A')));
}

TEST(StringCategoryTest, UrlSafe) {
  // + becomes -, / becomes _, and the padding is dropped.
  EXPECT_EQ(StringCategory::URLSafe("+/+/Pw=="), "-_-_Pw");
  EXPECT_EQ(StringCategory::URLSafe("QUJD"), "QUJD");
  EXPECT_EQ(StringCategory::URLSafe("QUI="), "QUI");
  EXPECT_THROW(StringCategory::URLSafe("not base64"), std::invalid_argument);
}

TEST(StringCategoryTest, IsEmail) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"player@example.com", true},
      {"first.last+tag@mail.example.co.uk", true},
      {"a_b-c@d-e.io", true},
      {"", false},
      {"player", false},
      {"player@", false},
      {"@example.com", false},
      {"player@example", false},
      {"pla yer@example.com", false},
      {"player@@example.com", false},
      {"player@example..com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StringCategory::IsEmail(c.text), c.expected) << c.text;
  // An overlong address must be answered with false, without a crash or an exception.
  EXPECT_FALSE(StringCategory::IsEmail(std::string(100000, 'a') + "@example.com"));
}

TEST(StringCategoryTest, Splitting) {
  EXPECT_EQ(StringCategory::SplitToIntArray("1,-2, 3,+4", ','), (std::vector<int>{1, -2, 3, 4}));
  EXPECT_EQ(StringCategory::SplitToIntArray("7", ','), (std::vector<int>{7}));
  EXPECT_EQ(StringCategory::SplitToDoubleArray("0.5|2", '|'), (std::vector<double>{0.5, 2}));
  EXPECT_EQ(StringCategory::SplitToSingleArray("1.25", ','), (std::vector<float>{1.25f}));
  // One bad field rejects the whole text: an empty field, a trailing separator, letters or a
  // fraction.
  for (const char* bad : {"", "1,,2", "1,", "1,x", "1.5"})
    EXPECT_THROW(StringCategory::SplitToIntArray(bad, ','), std::invalid_argument) << bad;
  // Well-formed digits beyond the range of int throw a different type, so callers have to expect
  // both.
  EXPECT_THROW(StringCategory::SplitToIntArray("99999999999", ','), std::out_of_range);
}

TEST(StringCategoryTest, ContainsIgnoreCase) {
  EXPECT_TRUE(StringCategory::ContainsIgnoreCase("AppLovin MAX", "applovin"));
  EXPECT_TRUE(StringCategory::ContainsIgnoreCase("bigo", "BIGO"));
  EXPECT_TRUE(StringCategory::ContainsIgnoreCase("any", ""));
  EXPECT_FALSE(StringCategory::ContainsIgnoreCase("max", "maxx"));
}

}  // namespace
}  // namespace VOQ
