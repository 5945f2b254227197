/*
 * Pins the exact output of the general helpers for digests, random identifiers, time conversion,
 * number formatting and encoding. The rounding rule differs from one helper to the next, so the
 * tables hold values that tell cutting, half-to-even and ceiling apart. One test changes the
 * process's time zone and has to put it back.
 */
#include "sdk/core/utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>
#include <string>

namespace VOQ {
namespace {

using namespace std::chrono;

TEST(UtilsTest, Md5StringOfEmptyTextIsTheDigestOfNoBytes) {
  // StringCategory::MD5 answers an empty string here, so the two functions are not
  // interchangeable.
  EXPECT_EQ(Utils::MD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utils::MD5String("example.com"), "5ababd603b22780302dd8d83498e5172");
}

TEST(UtilsTest, IdentifiersAndRandomStrings) {
  const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  std::set<std::string> ids;
  for (int i = 0; i < 16; ++i) {
    const std::string id = Utils::getuuId();
    EXPECT_TRUE(std::regex_match(id, guid)) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 16u);

  // One character is written whatever the length asked for, so 0 gives the same size as 1.
  EXPECT_EQ(Utils::getRandomString(0).size(), 1u);
  EXPECT_EQ(Utils::getRandomString(1).size(), 1u);
  const std::string text = Utils::getRandomString(40);
  ASSERT_EQ(text.size(), 40u);
  // The first character comes from a narrower set, a to z and A to F, and the rest must not
  // contain 0.
  EXPECT_TRUE(std::regex_match(text, std::regex("^[a-zA-F][a-zA-Z1-9]*$"))) << text;
}

TEST(UtilsTest, MillisecondsRoundHalvesToEven) {
  // The local clock reading is counted from the epoch as it stands, so the expected number is the
  // same in every time zone.
  const auto base = local_days{year{2024} / 1 / 2} + hours{3};
  const int64_t base_ms = (duration_cast<milliseconds>(base.time_since_epoch())).count();
  EXPECT_EQ(base_ms, 1704164400000);
  // base_ms is even, so half a millisecond goes down to it, while 1.5 goes up to 2.
  EXPECT_EQ(Utils::ToMilliseconds(base + microseconds(500)), base_ms);       // half: even
  EXPECT_EQ(Utils::ToMilliseconds(base + microseconds(1500)), base_ms + 2);  // half: even
  EXPECT_EQ(Utils::ToMilliseconds(base + microseconds(1499)), base_ms + 1);
  EXPECT_EQ(Utils::ToSeconds(base + milliseconds(2500)), base_ms / 1000 + 2);
  EXPECT_EQ(Utils::str(-42), "-42");
}

TEST(UtilsTest, ConvertTimeToUtcUsesTheLocalZone) {
  const char* saved = std::getenv("TZ");
  // Copied now because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "Asia/Kolkata", 1);  // UTC+05:30, no daylight saving
  tzset();
  const Utils::LocalTime local = local_days{year{2024} / 3 / 1} + hours{8} + milliseconds(250);
  // The 8 moves the time forward: 08:00 plus 8 hours is 16:00, and taking off 05:30 gives 10:30
  // UTC.
  const Utils::UtcTime utc = Utils::ConvertTimeToUtc(local, 8);
  // Restored before the check below, and an unset variable is unset again, not left empty.
  if (saved)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  EXPECT_EQ(utc, sys_days{year{2024} / 3 / 1} + hours{10} + minutes{30} + milliseconds(250));
}

TEST(UtilsTest, CompactNumbers) {
  // Digits past the second decimal are cut, not rounded, so 999999 gives 999.99K and not 1M.
  // Trailing zeros go, and a decimal comma in the input is kept in the output.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"0", "0"},          {"12.50", "12.5"},        {"999.999", "999.99"},   {"999", "999"},
      {"1000", "1K"},      {"1234", "1.23K"},        {"1234.99", "1.23K"},    {"999999", "999.99K"},
      {"1500000", "1.5M"}, {"123456789", "123.45M"}, {"1234567890", "1.23B"}, {"-1234", "-1.23K"},
      {"1,5", "1,5"},      {"1234,5", "1,23K"},      {"1.5E+6", "1.5M"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::NumberToUnit(c.in), c.out) << c.in;
  EXPECT_EQ(Utils::NumberToUnit(int64_t{2500}), "2.5K");

  EXPECT_EQ(Utils::GetRealNum("1.23E+5"), "123000");
  EXPECT_EQ(Utils::GetRealNum("1.5"), "1.5");
  EXPECT_EQ(Utils::NumberTrim("12.00"), "12");
  // The fraction goes only when it is all zeros; otherwise it stays whole, last zero included.
  EXPECT_EQ(Utils::NumberTrim("12.50"), "12.50");
  EXPECT_EQ(Utils::NumberTrim("12"), "12");
  EXPECT_THROW(Utils::NumberTrim("12.x"), std::invalid_argument);
}

TEST(UtilsTest, KmgAndDecimals) {
  // Below 1000 ties round to even, as 0.125 and 0.375 show. Scaled values are cut, so 1999 gives
  // 1.99K. T is the largest unit, hence 5000T.
  const struct {
    double value;
    int places;
    const char* out;
  } cases[] = {
      {0.125, 2, "0.12"},     {0.375, 2, "0.38"},  {999.4, 0, "999"},  {1000, 2, "1K"},
      {1999, 2, "1.99K"},     {-2500, 2, "-2.5K"}, {2.5e6, 2, "2.5M"}, {3e9, 2, "3G"},
      {4.567e12, 2, "4.56T"}, {5e15, 2, "5000T"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::ConvertToKMG(c.value, c.places), c.out) << c.value;
  EXPECT_DOUBLE_EQ(Utils::Decimal2(1.239), 1.23);
  // Cut toward zero, where rounding down would give -1.24.
  EXPECT_DOUBLE_EQ(Utils::Decimal2(-1.239), -1.23);
  EXPECT_DOUBLE_EQ(Utils::largest(1.01), 2);
  EXPECT_DOUBLE_EQ(Utils::largest(-1.5), -1);
}

TEST(UtilsTest, UrlEncodingAndBase64) {
  EXPECT_EQ(Utils::UrlEncode("a-b_c.d!e*(f)"), "a-b_c.d!e*(f)");
  // A space becomes +, and é is escaped as its two UTF-8 bytes.
  EXPECT_EQ(Utils::UrlEncode("a b&c=d/é"), "a+b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(Utils::IntToHex(11), 'B');
  EXPECT_THROW(Utils::IntToHex(16), std::out_of_range);
  EXPECT_EQ(Utils::Base64Encode("hi"), "aGk=");
  // With false the text is encoded as two-byte units, low byte first: 68 00 69 00.
  EXPECT_EQ(Utils::Base64Encode("hi", false), "aABpAA==");
}

}  // namespace
}  // namespace VOQ
