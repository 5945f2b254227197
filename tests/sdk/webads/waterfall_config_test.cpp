/*
 * Feeds JSON texts to the web-ad configuration parser and hour texts to a single limit rule, and
 * checks the fields that come out. Errors surface in two ways: a rule throws std::invalid_argument
 * with the offending piece, while the parser answers with an empty result for the whole text.
 * Missing keys are not errors; they leave defaults such as 0, an empty string or an empty list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/webads/waterfall_h5_config.h"

namespace VOQ {
namespace {

using Windows = std::vector<std::vector<int>>;

TEST(WebAdConfigTest, ReadsPagesTextsAndScenesByTheirJsonNames) {
  // The key "extra" has no field to go to and must not make the parse fail.
  const auto config = WaterfallH5Config::Parse(R"({
    "urls": [{"id": 7, "friendlyName": "quiz", "url": "https://ads.example/quiz",
              "activityTimes": [{"country": "BR", "dailyH5Limit": 3, "lifeTimeH5Limit": -1,
                                 "rangeStr": "9#12&18#22"}, {"country": ""}],
              "closeWithoutGAID": true, "rewardTime": 15, "showCloseBtnTime": 5,
              "showDoubleDialog": 1, "doubleRate": 20, "doubleRewardTime": 8, "extra": "ignored"}],
    "txt": [{"code": "en,es", "h5Title": "Play", "doubleGoText": "Go"}],
    "adScenes": [{"adScene": "h5_entrance", "showAdType": 1, "rewardType": 2,
                  "urlsOrder": [{"sortType": "BR,IN", "sortOrder": [7, 8]}]}]})");
  // The checks on sizes are ASSERTs because the lines after them index into the lists.
  ASSERT_TRUE(config);
  ASSERT_EQ(config->urls.size(), 1u);
  const H5UrlConfig& page = config->urls[0];
  EXPECT_EQ(page.id, 7);
  EXPECT_EQ(page.friendlyName, "quiz");
  EXPECT_EQ(page.url, "https://ads.example/quiz");
  EXPECT_TRUE(page.closeWithoutGAID);
  EXPECT_EQ(page.rewardTime, 15);
  EXPECT_EQ(page.showCloseBtnTime, 5);
  EXPECT_EQ(page.showDoubleDialog, 1);
  EXPECT_EQ(page.doubleRate, 20);
  EXPECT_EQ(page.doubleRewardTime, 8);
  ASSERT_EQ(page.activityTimes.size(), 2u);
  EXPECT_EQ(page.activityTimes[0].country, "BR");
  EXPECT_EQ(page.activityTimes[0].dailyH5Limit, 3);
  EXPECT_EQ(page.activityTimes[0].lifeTimeH5Limit, -1);
  // "&" separates windows and "#" separates the two hours of a window.
  EXPECT_EQ(page.activityTimes[0].hourRanges, (Windows{{9, 12}, {18, 22}}));
  // A rule without limits has both at 0, which refuses every opening; no text, no windows.
  EXPECT_EQ(page.activityTimes[1].dailyH5Limit, 0);
  EXPECT_EQ(page.activityTimes[1].lifeTimeH5Limit, 0);
  EXPECT_TRUE(page.activityTimes[1].hourRanges.empty());

  ASSERT_EQ(config->txt.size(), 1u);
  EXPECT_EQ(config->txt[0].h5Title, "Play");
  EXPECT_EQ(config->txt[0].doubleGoText, "Go");
  // The JSON has no "stayTitle", so the field stays empty.
  EXPECT_EQ(config->txt[0].stayTitle, "");

  ASSERT_EQ(config->adScenes.size(), 1u);
  const AdScene& scene = config->adScenes[0];
  EXPECT_EQ(scene.adScene, "h5_entrance");
  EXPECT_EQ(scene.showAdType, 1);
  EXPECT_EQ(scene.rewardType, 2);
  ASSERT_EQ(scene.urlsOrder.size(), 1u);
  EXPECT_EQ(scene.urlsOrder[0].sortType, "BR,IN");
  EXPECT_EQ(scene.urlsOrder[0].sortOrder, (std::vector<int>{7, 8}));
}

TEST(WebAdConfigTest, HourWindowTexts) {
  struct Case {
    const char* text;
    Windows windows;
  };
  // Blanks around the numbers are accepted, and an empty text gives no windows.
  for (const Case& c : std::vector<Case>{{"0#24", {{0, 24}}},
                                         {"9#12&18#22", {{9, 12}, {18, 22}}},
                                         {" 9 # 12 ", {{9, 12}}},
                                         {"", {}}}) {
    AdLimit rule;
    rule.SetRangeStr(c.text);
    EXPECT_EQ(rule.hourRanges, c.windows) << c.text;
  }
  // An empty text leaves windows that are already set in place; it does not clear them.
  AdLimit kept;
  kept.hourRanges = {{1, 2}};
  kept.SetRangeStr("");
  EXPECT_EQ(kept.hourRanges, (Windows{{1, 2}}));
}

TEST(WebAdConfigTest, MalformedHourWindowsAreRejectedWithTheirText) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Pieces are converted before they are counted. In "9#12&" the "&" opens a second window with
  // empty text, so the message is about the piece "" and not about the number of hours; "9"
  // converts well and then fails the count.
  for (const Case& c :
       std::vector<Case>{{"9#noon", "hour window piece \"noon\" is not an integer"},
                         {"9#12&", "hour window piece \"\" is not an integer"},
                         {"9#12#15", "hour window \"9#12#15\" does not hold exactly two hours"},
                         {"9", "hour window \"9\" does not hold exactly two hours"}}) {
    AdLimit rule;
    try {
      rule.SetRangeStr(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // A text that fails late leaves nothing behind: "9#12&" does not keep {9, 12}.
    EXPECT_TRUE(rule.hourRanges.empty()) << c.text;
  }
  // One bad rule makes the whole configuration unreadable.
  EXPECT_FALSE(WaterfallH5Config::Parse(
      R"({"urls": [{"id": 1, "activityTimes": [{"rangeStr": "9#x"}]}], "txt": [{}]})"));
}

TEST(WebAdConfigTest, UnreadableTextsGiveNoConfiguration) {
  // Besides texts that are not JSON, this covers a wrong top-level type, an object or a string
  // where a list belongs, and a string where a number belongs.
  for (const char* text : {"", "not json", "[]", R"({"urls": {"id": 1}})", R"({"txt": "en"})",
                           R"({"urls": [{"id": "seven"}]})"})
    EXPECT_FALSE(WaterfallH5Config::Parse(text)) << text;
  // An empty object is a valid configuration without pages, so callers can't take a successful
  // parse to mean that there is something to show.
  const auto empty = WaterfallH5Config::Parse("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->urls.empty() && empty->txt.empty() && empty->adScenes.empty());
}

// The code is a comma-separated list whose entries must match whole and in the same case, so
// neither the prefix "e" nor the full text "en,es" is served.
TEST(WebAdConfigTest, TextCodesAreComparedExactly) {
  H5TxtConfig texts;
  texts.code = "en,es";
  EXPECT_TRUE(texts.Serves("en"));
  EXPECT_TRUE(texts.Serves("es"));
  EXPECT_FALSE(texts.Serves("EN"));
  EXPECT_FALSE(texts.Serves("e"));
  EXPECT_FALSE(texts.Serves("en,es"));
}

}  // namespace
}  // namespace VOQ
