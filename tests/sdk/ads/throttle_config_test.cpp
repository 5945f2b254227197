#include "sdk/ads/throttle_config.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace VOQ {
namespace {

TEST(ThrottleConfigTest, ReadsFieldsAndTheDerivedRules) {
  const auto units = ReadThrottleConfigList(nlohmann::json::parse(R"([{
    "videoID": "v1", "insID": "i1", "floor": 0.5, "maxDisplay": -1, "isDefault": true,
    "networkNameStr": "a#b", "illegalClickRate": "20#30", "illegalMultiClick": "3#2"}])"));
  ASSERT_TRUE(units);
  ASSERT_EQ(units->size(), 1u);
  const ThrottleConfig& unit = units->front();
  EXPECT_EQ(unit.videoID, "v1");
  EXPECT_EQ(unit.insID, "i1");
  EXPECT_DOUBLE_EQ(unit.floor, 0.5);
  EXPECT_EQ(unit.maxDisplay, -1);
  EXPECT_TRUE(unit.isDefault);
  EXPECT_EQ(unit.networkNames, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(unit.networkNameStr(), "a#b");
  EXPECT_EQ(unit.illegalClickRate_MinCount, 20);
  EXPECT_EQ(unit.illegalClickRate_MaxRate, 30);
  EXPECT_EQ(unit.illegalMultiClick_MinShowCount, 3);
  EXPECT_EQ(unit.illegalMultiClick_MaxClickCount, 2);
}

TEST(ThrottleConfigTest, MissingKeysStayZero) {
  const ThrottleConfig unit = nlohmann::json::object().get<ThrottleConfig>();
  EXPECT_EQ(unit.maxDisplay, 0);
  EXPECT_FALSE(unit.isDefault);
  EXPECT_TRUE(unit.networkNames.empty());
  EXPECT_EQ(unit.illegalMultiClick_MinShowCount, 0);
}

TEST(ThrottleConfigTest, AMalformedRuleFailsTheWholeList) {
  for (const char* rule : {"20", "a#3", "3#", "#", "1.5#2"}) {
    nlohmann::json list = nlohmann::json::parse(R"([{"videoID": "ok"}, {"videoID": "bad"}])");
    list[1]["illegalClickRate"] = rule;
    EXPECT_FALSE(ReadThrottleConfigList(list)) << rule;
    ThrottleConfig config;
    EXPECT_THROW(config.SetIllegalMultiClick(rule), std::invalid_argument) << rule;
  }
  EXPECT_FALSE(ReadThrottleConfigList(nlohmann::json::parse(R"({"videoID": "x"})")));
}

}  // namespace
}  // namespace VOQ
