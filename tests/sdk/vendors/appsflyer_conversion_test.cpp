#include "sdk/analytics/appsflyer_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace VOQ {
namespace {

using K = AFConversionKeys;

struct DataCase {
  const char* label;
  const char* data;
  std::string channel;
  std::string agency;
  std::string siteId;
  std::string channelDetail;
};

TEST(ConversionData, RecordFollowsTheMediaSourceRules) {
  const DataCase cases[] = {
      {"named source", R"({"media_source":"facebook","agency":"ag","af_siteid":"s1"})", "facebook",
       "ag", "s1", ""},
      {"empty source, organic", R"({"media_source":"","af_status":"Organic"})",
       std::string(K::kOrganicChannel), std::string(K::kNoAgency), "", ""},
      {"empty source, not organic", R"({"media_source":"","af_status":"Non-organic"})",
       std::string(K::kUnknownChannel), std::string(K::kNoAgency), "", ""},
      {"detailed source", R"({"media_source":"googleadwords_int","af_channel":"YouTube"})",
       "googleadwords_int", std::string(K::kNoAgency), "", "YouTube"},
      {"detail of another source is not kept", R"({"media_source":"x","af_channel":"YouTube"})",
       "x", std::string(K::kNoAgency), "", ""},
      {"no source: the status", R"({"af_status":"Organic","agency":"ignored"})", "Organic", "", "",
       ""},
      {"values that are not text", R"({"media_source":7,"agency":null,"af_siteid":true})", "7",
       std::string(K::kNoAgency), "true", ""},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.label);
    const AFConversionInfo info = ConversionInfoFromData(c.data);
    EXPECT_TRUE(info.success);
    EXPECT_EQ(info.conversionData, c.data);
    EXPECT_EQ(info.channel, c.channel);
    EXPECT_EQ(info.agency, c.agency);
    EXPECT_EQ(info.siteId, c.siteId);
    EXPECT_EQ(info.channelDetail, c.channelDetail);
  }
}

TEST(ConversionData, DataThatIsNotAnObjectLeavesTheRecordInitial) {
  for (const char* data : {"not json", "[1,2]", R"({"af_status":""})"}) {
    SCOPED_TRACE(data);
    AFConversionInfo info = ConversionInfoFromData(data);
    EXPECT_EQ(info.conversionData, data);
    EXPECT_TRUE(IsInitial(info));
    EXPECT_EQ(info.channel, K::kDefaultChannel);
  }
}

TEST(ConversionData, StoredJsonRoundTripsAndRejectsWhatIsNotARecord) {
  AFConversionInfo info = ConversionInfoFromData(R"({"media_source":"tiktok","agency":"a"})");
  info.message = "m\"\n";
  const std::optional<AFConversionInfo> back = ConversionInfoFromJson(ConversionInfoToJson(info));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->success, info.success);
  EXPECT_EQ(back->message, info.message);
  EXPECT_EQ(back->conversionData, info.conversionData);
  EXPECT_EQ(back->channel, info.channel);
  EXPECT_EQ(back->agency, info.agency);

  EXPECT_FALSE(ConversionInfoFromJson(""));
  EXPECT_FALSE(ConversionInfoFromJson("garbage"));
  const std::optional<AFConversionInfo> partial = ConversionInfoFromJson(R"({"channel":5})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->channel, "");
}

}  // namespace
}  // namespace VOQ
