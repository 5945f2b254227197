/*
 * Checks which countries a URL order applies to and how it is read from JSON. An empty sortType
 * matches any name, whereas a filled one is split at commas and compared whole.
 */
#include "sdk/net/urls_order_config.h"

#include <gtest/gtest.h>

namespace VOQ {
namespace {

TEST(UrlsOrderConfigTest, CountryMatchesOneCommaSeparatedNameIgnoringCase) {
  const UrlsOrderConfig usBr{"US,BR", {3, 1, 2}};
  struct Case {
    const char* country;
    bool matches;
  };
  for (const Case& c : {Case{"br", true}, Case{"BR", true}, Case{"Us", true}, Case{" br", false},
                        Case{"B", false}, Case{"US,BR", false}, Case{"", false}})
    EXPECT_EQ(usBr.ContainsName(c.country), c.matches) << '"' << c.country << '"';

  EXPECT_TRUE(UrlsOrderConfig{}.ContainsName("anything"));
  EXPECT_FALSE((UrlsOrderConfig{"US, BR", {}}).ContainsName("br")) << "names are not trimmed";
  // The gap between two commas is an empty name, so an empty country matches here although it
  // fails against "US,BR".
  EXPECT_TRUE((UrlsOrderConfig{"US,,BR", {}}).ContainsName(""));
}

TEST(UrlsOrderConfigTest, ReadsItsJsonNamesAndIgnoresNulls) {
  const auto order = nlohmann::json::parse(R"({"sortType": "IN", "sortOrder": [2, 0], "x": 1})")
                         .get<UrlsOrderConfig>();
  EXPECT_EQ(order.sortType, "IN");
  EXPECT_EQ(order.sortOrder, (std::vector<int>{2, 0}));
  // A null or absent member leaves the default in place instead of throwing.
  const auto empty = nlohmann::json::parse(R"({"sortType": null})").get<UrlsOrderConfig>();
  EXPECT_TRUE(empty.sortType.empty());
  EXPECT_EQ(nlohmann::json(order).get<UrlsOrderConfig>().sortOrder, order.sortOrder);
}

}  // namespace
}  // namespace VOQ
