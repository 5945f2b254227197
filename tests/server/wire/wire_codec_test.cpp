#include "server/wire_codec.h"

#include <gtest/gtest.h>

#include "sdk/core/base64.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/md5.h"
#include "server/call_members.h"

namespace backend {
namespace {

constexpr const char* kUrl = "https://127.0.0.1:4443";

TEST(ParseQuery, ReadsEntriesAndRefusesMalformedOnes) {
  struct Case {
    const char* query;
    std::optional<nlohmann::json> members;
  };
  const Case cases[] = {
      {"a=1&b=2&", nlohmann::json{{"a", "1"}, {"b", "2"}}},
      {"a=1&b=2", nlohmann::json{{"a", "1"}, {"b", "2"}}},
      {"a=&b=x=y&", nlohmann::json{{"a", ""}, {"b", "x=y"}}},
      // A repeated name keeps its first value (the nested query member repeats the members).
      {"a=1&q=/p?a=1&a=2&", nlohmann::json{{"a", "1"}, {"q", "/p?a=1"}}},
      {"", nlohmann::json::object()},
      {"a=1&&b=2", std::nullopt},
      {"novalue&", std::nullopt},
      {"=1&", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseQuery(c.query), c.members) << c.query;
}

TEST(UrlSafeBase64, RoundTripsEveryPaddingLength) {
  for (const std::string plain : {"\xfb\xff", "\xfb\xff\xfe", "\xfb\xff\xfe\x3f"}) {
    const std::string standard = VOQ::Base64Encode(plain);
    const std::string safe = ToUrlSafeBase64(standard);
    EXPECT_EQ(safe.find_first_of("+/="), std::string::npos) << safe;
    EXPECT_EQ(FromUrlSafeBase64(safe), standard);
  }
}

TEST(WireCodec, DecodesWhatTheClientCipherMadeAndAnswersUnderTheSameKey) {
  const WireCodec codec(kUrl, {"key", "secret"});
  RequestHeaders headers;
  headers.authorization = "Basic " + VOQ::Base64Encode("key:secret");
  headers.token = "tok";
  headers.nonce = "n";

  const std::string body = R"({"method":"login","batId":"b"})";
  headers.digest = VOQ::Md5Hex(body);
  const auto post =
      codec.DecodePost(headers, *VOQ::EncryUtil::EncryData(body, kUrl, VOQ::EntryType::AES));
  ASSERT_TRUE(std::holds_alternative<Call>(post));
  EXPECT_EQ(std::get<Call>(post).method, "login");
  EXPECT_EQ(std::get<Call>(post).token, "tok");
  EXPECT_EQ(TextMember(std::get<Call>(post).members, "batId"), "b");

  const std::string query = "zichanleixing=8&tixianleixing=7&";
  headers.digest = VOQ::Md5Hex(query);
  const auto get = codec.DecodeGet(
      headers, "/withdraw/records",
      ToUrlSafeBase64(*VOQ::EncryUtil::EncryData(query, kUrl, VOQ::EntryType::AES)));
  ASSERT_TRUE(std::holds_alternative<Call>(get));
  EXPECT_EQ(IntegerMember(std::get<Call>(get).members, "tixianleixing"), 7);

  const std::optional<std::string> answer = VOQ::EncryUtil::DecrypData(
      codec.EncodeAnswer(Answer::Error(1006, "bad")), kUrl, VOQ::EntryType::AES);
  EXPECT_EQ(nlohmann::json::parse(*answer),
            (nlohmann::json{{"code", 1006}, {"msg", "bad"}, {"msgDetail", ""}}));
}

TEST(WireCodec, AnotherServerAddressIsAnotherKey) {
  // Clients key the cipher by the address they were given; a registrable domain differs.
  const WireCodec codec("https://api.matchvault.games", {"key", "secret"});
  RequestHeaders headers;
  headers.authorization = "Basic " + VOQ::Base64Encode("key:secret");
  const std::string body = R"({"method":"login"})";
  headers.digest = VOQ::Md5Hex(body);
  const auto decoded =
      codec.DecodePost(headers, *VOQ::EncryUtil::EncryData(body, kUrl, VOQ::EntryType::AES));
  ASSERT_TRUE(std::holds_alternative<Answer>(decoded));
  EXPECT_NE(std::get<Answer>(decoded).code, 0);
}

TEST(CallMembers, ReadNumbersFromJsonValuesAndTexts) {
  const nlohmann::json members = {{"i", 8},      {"s", "7"},     {"f", 0.25},   {"fs", "1.5"},
                                  {"bad", "7x"}, {"inf", "inf"}, {"n", nullptr}};
  EXPECT_EQ(IntegerMember(members, "i"), 8);
  EXPECT_EQ(IntegerMember(members, "s"), 7);
  EXPECT_EQ(IntegerMember(members, "bad"), std::nullopt);
  EXPECT_EQ(IntegerMember(members, "f"), std::nullopt);
  EXPECT_EQ(NumberMember(members, "f"), 0.25);
  EXPECT_EQ(NumberMember(members, "fs"), 1.5);
  EXPECT_EQ(NumberMember(members, "inf"), std::nullopt);
  EXPECT_EQ(TextMember(members, "n"), "");
  EXPECT_EQ(TextMember(members, "i"), "8");
  EXPECT_EQ(TextMember(members, "missing"), "");
}

}  // namespace
}  // namespace backend
