/*
 * Pins how request members become query text and what request and answer text may show in a log.
 * Query building and the check for splitting values are tested apart, since QueryText is given no
 * separator inside a value here. Masking hides values by content rules, while abridging shortens
 * by length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "sdk/core/voq_config.h"
#include "sdk/net/log_abridging.h"
#include "sdk/net/log_masking.h"
#include "sdk/net/query_text.h"

namespace VOQ {
namespace {

TEST(QueryText, WritesEveryMemberWithItsTerminator) {
  // An ordered object keeps insertion order, so b stays ahead of a; null writes an empty value and
  // the space is not escaped.
  const nlohmann::ordered_json members = {{"b", "x y"}, {"a", 8}, {"c", nullptr}, {"d", true}};
  EXPECT_EQ(QueryText(members), "b=x y&a=8&c=&d=true&");
  EXPECT_EQ(QueryText(nlohmann::ordered_json::object()), "");
}

TEST(QueryText, FindsMembersThatWouldSplitTheQuery) {
  EXPECT_FALSE(FindQueryBreakingMember({{"fbToken", "abc:def-_?"}, {"n", 3}}));
  EXPECT_EQ(FindQueryBreakingMember({{"ok", "1"}, {"fbToken", "a&fbappID=evil"}}), "fbToken");
  // An equals sign inside a value counts as breaking too, not just an ampersand.
  EXPECT_EQ(FindQueryBreakingMember({{"id", "x=y"}}), "id");
}

TEST(LogMasking, HidesSecretsAtAnyDepth) {
  // The last member hides an identifier behind a unit separator inside one string, so matching on
  // member names such as androidID is not enough to cover it.
  const std::string masked = MaskedTextForLog(
      R"({"code":0,"data":{"assToken":"tok-123","userID":"u1","userCountry":"BR"},)"
      R"("list":[{"shoukuanzhanghao":"acct-9","shoukuanren":"Ana Lima","gerenshibiehao":"123.456"}],)"
      R"("device":{"googleAdvertisingId":"gaid-7","androidID":"and-8","oaid":"oaid-9",)"
      R"("idfv":"idfv-1","fbToken":"push-2"},"goID":"go-3","anID":"an-4",)"
      R"("logContent":"2024-01-01\u001fimei-5"})");
  for (const char* secret : {"tok-123", "u1", "acct-9", "Ana Lima", "123.456", "gaid-7", "and-8",
                             "oaid-9", "idfv-1", "push-2", "go-3", "an-4", "imei-5"})
    EXPECT_EQ(masked.find(secret), std::string::npos) << secret;
  EXPECT_NE(masked.find("BR"), std::string::npos);
  EXPECT_NE(masked.find(VOQConfig::kMask), std::string::npos);
}

TEST(LogMasking, TextThatIsNotJsonIsNotShown) {
  EXPECT_EQ(MaskedTextForLog("assToken=tok-123"), "<16 bytes, not JSON>");
}

// An answer carrying a packed document logs as a short line naming the document's size.
TEST(LogAbridging, LongValuesAreNamedByTheirLength) {
  // One character past the limit is replaced by its length, 513 for a limit of 512, while a value
  // of exactly 512 stays whole.
  const std::string packed(kLongestLoggedValue + 1, 'A');
  const std::string edge(kLongestLoggedValue, 'B');
  const struct {
    std::string text, logged;
  } cases[] = {
      {R"({"code":0,"data":[{"fields":[{"fkey":"netConfig","fvalue":")" + packed + R"("}]}]})",
       R"({"code":0,"data":[{"fields":[{"fkey":"netConfig","fvalue":"<513 characters>"}]}]})"},
      {R"({"v":")" + edge + R"(","n":1})", R"({"v":")" + edge + R"(","n":1})"},
      {"not json " + packed, "not json " + packed},
  };
  for (const auto& c : cases) EXPECT_EQ(AbridgedForLog(c.text), c.logged);
}

}  // namespace
}  // namespace VOQ
