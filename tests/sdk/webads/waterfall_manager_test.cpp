/*
 * Drives the web-ad manager from a served configuration to a closed page, with a fake web SDK in
 * the place of the platform's. A test serves the configuration, opens a scene, fires page events
 * at the listener the fake kept, and runs a frame so that they reach the main thread. One list,
 * steps, collects ad-visibility events and the ends of requests, so their relative order is
 * checked too. Manager, net configuration and ad state are shared by the process, which is why the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/core/events.h"
#include "sdk/core/voq_sdk.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/net/net_config_mgr.h"
#include "sdk/webads/waterfall_h5_helper.h"
#include "sdk/webads/waterfall_h5_manager.h"
#include "sdk/webads/zw_web_sdk.h"
#include "tests/sdk/core/scoped_config.h"
#include "tests/sdk/net/net_config_fixture.h"
#include "tests/sdk/scoped_sdk_platform.h"
#include "tests/sdk/webads/page_events_fixture.h"

namespace VOQ::testing {
namespace {

using Json = nlohmann::ordered_json;

// The platform's web-ad SDK as a test drives it: it keeps each page's options and listener.
class FakeWebSdk final : public Zw::ZwWebSdk {
 public:
  void openH5UrlFromHolo(const std::string& beanJson,
                         std::shared_ptr<Zw::ZwTrackListener> listener) override {
    // beans[i] and pages[i] belong to the same opening. The JSON type keeps key order, so a dump
    // shows the options in the order they were written.
    beans.push_back(Json::parse(beanJson));
    pages.push_back(std::move(listener));
  }
  std::vector<Json> beans;
  std::vector<std::shared_ptr<Zw::ZwTrackListener>> pages;
};

// Two pages for India in the scene "h5_entrance" (a video in their place), one scene without a
// fallback and texts for Spanish and India.
Json Waterfall() {
  // Page 7 may open twice a day at any hour. Page 8 may open once, has no "rangeStr" and so no
  // hour restriction, and is refused without an advertising id.
  return Json::parse(R"({
    "urls": [
      {"id": 7, "friendlyName": "quiz", "url": "https://ads.example/quiz",
       "activityTimes": [{"country": "", "dailyH5Limit": 2, "lifeTimeH5Limit": -1,
                          "rangeStr": "0#24"}],
       "rewardTime": 15, "showCloseBtnTime": 0, "showDoubleDialog": 1, "doubleRate": 20,
       "doubleRewardTime": 4},
      {"id": 8, "friendlyName": "wheel", "url": "https://ads.example/wheel",
       "closeWithoutGAID": true,
       "activityTimes": [{"country": "", "dailyH5Limit": 1, "lifeTimeH5Limit": -1}]}],
    "txt": [{"code": "es", "h5Title": "Juega"}, {"code": "IN,BR", "h5Title": "Play now",
             "stayTitle": "Stay", "doubleGoText": "Go"}],
    "adScenes": [
      {"adScene": "h5_entrance", "showAdType": 1, "rewardType": 3,
       "urlsOrder": [{"sortType": "", "sortOrder": [7, 8]}]},
      {"adScene": "h5_quiet", "showAdType": 2, "urlsOrder": [{"sortType": "", "sortOrder": []}]}]
  })");
}

// The constructor resets the shared state in case an earlier test left some, and the destructor
// resets it again for the tests that follow.
class WaterfallManagerTest : public PageEventsTest {
 protected:
  WaterfallManagerTest() {
    WaterfallH5Manager::Reset();
    NetConfigMgr::Reset();
    AdEnvironment::Set({});
    Ad::Reset();
    // Keyed by this, so that the destructor can name the same delegate without having the lambda.
    Events::onAdShowEvent.Add(Delegate<bool>::Keyed(
        this, [this](bool shown) { steps.push_back(shown ? "ad shown" : "ad hidden"); }));
  }
  ~WaterfallManagerTest() override {
    // The key alone finds the delegate, hence the null function. It has to go before the fixture
    // does, because the lambda writes to steps.
    Events::onAdShowEvent.Remove(Delegate<bool>::Keyed(this, nullptr));
    Ad::Reset();
    AdEnvironment::Set({});
    NetConfigMgr::Reset();
    WaterfallH5Manager::Reset();
    // Undone here and not in the test that sets it, so that a test that stops at a failed ASSERT
    // doesn't leave the switch on.
    VOQSDKMgr::UseEditorPath(false);
  }

  // The configuration travels as the "extraJson" of the module "h5Waterfall" inside a packed net
  // configuration. ASSERT_TRUE returns from this function only; the calling test goes on.
  static void Serve(const Json& waterfall) {
    ASSERT_TRUE(NetConfigMgr::ApplyNetConfig(Packed(
        Json{{"moduleConfigs", {{{"name", "h5Waterfall"}, {"extraJson", waterfall}}}}}.dump())));
  }
  // Serves first and asks for the instance afterwards. Tests that change the language or country
  // do so before calling this.
  WaterfallH5Manager& Ready(const Json& waterfall = Waterfall()) {
    Serve(waterfall);
    WaterfallH5Manager& manager = WaterfallH5Manager::Instance();
    EXPECT_TRUE(manager.isReady());
    return manager;
  }
  // Opens the scene, recording how the request ends.
  void Open(const std::string& scene, float amount = 2.5f) {
    // A request is expected to end in one of the two callbacks: the first for no reward, the
    // second for a reward, with isDouble telling whether it is doubled.
    WaterfallH5Manager::Instance().ShowH5Ad(
        scene, amount, [this] { steps.push_back("close"); },
        [this](bool isDouble) { steps.push_back(isDouble ? "reward double" : "reward"); });
  }
  std::vector<std::string> StoredNames() const {
    std::vector<std::string> names;
    for (const StoredEvent& event : Stored()) names.push_back(event.name);
    return names;
  }

  // Declared before platform, whose setup lambda reads it: members are initialised in the order of
  // their declaration.
  std::shared_ptr<FakeWebSdk> sdk = std::make_shared<FakeWebSdk>();
  ScopedSdkPlatform platform{[this](SdkPlatform& p) { p.webView = sdk; }};
  std::vector<std::string> steps;
};

TEST_F(WaterfallManagerTest, APageOpensWithItsOptionsAndPaysWhenClosedWithItsReward) {
  Ready();
  Open("h5_entrance");
  ASSERT_EQ(sdk->beans.size(), 1u);
  // The comparison is on dumped text, so the order of the keys counts as well as their values.
  // Times are configured in seconds and handed over in milliseconds: rewardTime 15 becomes 15000
  // and doubleRewardTime 4 becomes 4000. The texts come from the "IN,BR" entry, with those it
  // lacks sent as empty strings, and rewardType comes from the scene, not from the page.
  EXPECT_EQ(sdk->beans[0].dump(), (Json{{"webUrl", "https://ads.example/quiz"},
                                        {"h5Title", "Play now"},
                                        {"rewardTime", 15000},
                                        {"stayTitle", "Stay"},
                                        {"stayContent", ""},
                                        {"stayBtnContent", ""},
                                        {"showDoubleDialog", 1},
                                        {"doubleRate", 20},
                                        {"doubleTitle", ""},
                                        {"doubleContent", ""},
                                        {"doubleGiveUpText", ""},
                                        {"doubleGoText", "Go"},
                                        {"friendlyName", "quiz"},
                                        {"reward", 2.5},
                                        {"gaId", env.advertisingId},
                                        {"showCloseBtnTime", 0},
                                        {"doubleRewardTime", 4000},
                                        {"rewardType", 3}})
                                      .dump());
  // The counts go up when the page opens, before it reports that it has loaded.
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTodayShows(7), 1);
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTotalShows(7), 1);
  EXPECT_EQ(WaterfallH5Manager::GetSceneH5ShowCount("h5_entrance"), 1);
  EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"ad shown"}));
  ASSERT_EQ(StoredNames(), (std::vector<std::string>{"h5ad_open"}));
  // The event carries the count that already includes this opening.
  EXPECT_EQ(Stored()[0].info["scene_count"], "1");

  sdk->pages[0]->onPageLoad();
  sdk->pages[0]->onPageClose(true, false);
  EXPECT_EQ(steps.size(), 1u) << "page events wait for the main thread";
  Frame();
  // The ad is reported hidden before the reward callback runs, so code in that callback already
  // sees the ad gone.
  EXPECT_EQ(steps, (std::vector<std::string>{"ad shown", "ad hidden", "reward"}));
  EXPECT_EQ(StoredNames(),
            (std::vector<std::string>{"h5ad_open", "h5ad_page_finish", "h5ad_close"}));

  // The next request takes the next page of the order; a close without reward closes.
  Open("h5_entrance");
  ASSERT_EQ(sdk->beans.size(), 2u);
  EXPECT_EQ(sdk->beans[1]["webUrl"], "https://ads.example/wheel");
  sdk->pages[1]->onPageClose(false, false);
  Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"ad shown", "ad hidden", "reward", "ad shown",
                                             "ad hidden", "close"}));
  EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 2);
}

TEST_F(WaterfallManagerTest, PeekingNamesTheNextPageWithoutTakingIt) {
  WaterfallH5Manager& manager = Ready();
  // Asked twice, since a peek that moved the position would answer 8 the second time.
  for (int i = 0; i < 2; ++i) {
    const H5UrlConfig* next = manager.PeekH5Url("h5_entrance");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 7);
  }
  Open("h5_entrance");
  EXPECT_EQ(manager.PeekH5Url("h5_entrance")->id, 8);
}

TEST_F(WaterfallManagerTest, WithoutAnEligiblePageTheScenesFallbackShows) {
  Ready();
  env.advertisingId = "";  // page 8 needs one
  Open("h5_entrance");
  Open("h5_entrance");
  // Both openings took page 7: page 8 was stepped over, and 7 was still below its daily limit of
  // 2.
  ASSERT_EQ(sdk->beans.size(), 2u);
  steps.clear();

  // Both pages are over their limits now; without a rewarded ad the video fails. A shown
  // fallback pays as a page closed with its doubled reward.
  Open("h5_entrance");
  EXPECT_EQ(steps, (std::vector<std::string>{"close"}));
  AdEnvironment editorAds;
  // With inEditor set, the fallback ads count as shown, so the same request that just failed now
  // pays.
  editorAds.inEditor = true;
  AdEnvironment::Set(editorAds);
  Open("h5_entrance");
  // An unknown scene shows an interstitial, whose close pays.
  Open("no_such_scene");
  // A scene that shows nothing in place of a page says so at once.
  Open("h5_quiet");
  // In order: the failed video, the video shown in the editor, the interstitial of the unknown
  // scene, and the quiet scene.
  EXPECT_EQ(steps, (std::vector<std::string>{"close", "reward double", "reward double", "close"}));
  EXPECT_EQ(sdk->beans.size(), 2u);
}

TEST_F(WaterfallManagerTest, ARequestBeforeTheManagerIsReadyEndsWithItsFailure) {
  struct Case {
    const char* label;
    std::optional<Json> waterfall;
  };
  Json noTexts = Waterfall();
  noTexts["txt"] = Json::array();
  Json badHours = Waterfall();
  badHours["urls"][0]["activityTimes"][0]["rangeStr"] = "9#x";
  // Four ways to end up without a usable configuration: none served, one without texts, one whose
  // bad hour text spoils the whole parse, and one that is a string instead of an object.
  for (const Case& c : std::vector<Case>{{"no module", std::nullopt},
                                         {"no page texts", noTexts},
                                         {"a malformed hour window", badHours},
                                         {"not an object", Json("pages")}}) {
    WaterfallH5Manager::Reset();
    NetConfigMgr::Reset();
    if (c.waterfall) Serve(*c.waterfall);
    engine::SetPlayerPrefs(nullptr);
    env.prefs.Reopen();
    // A count other than 0 shows that a refused request neither raises nor clears it.
    WaterfallH5Manager::SetH5OpenCount(4);
    steps.clear();

    WaterfallH5Manager& manager = WaterfallH5Manager::Instance();
    EXPECT_FALSE(manager.isReady()) << c.label;
    EXPECT_EQ(manager.PeekH5Url("h5_entrance"), nullptr) << c.label;
    Open("h5_entrance");
    auto holder = std::make_shared<Zw::ZwH5AdInteraction>();
    holder->onPageClose = [this](bool isReward, bool isDouble) {
      steps.push_back(std::string("holder ") + (isReward ? "1" : "0") + (isDouble ? "1" : "0"));
    };
    // A holder learns of the failure through its close callback with both flags false, recorded as
    // "holder 00".
    manager.ShowH5AdWithInteraction("h5_entrance", 1, holder);
    EXPECT_EQ(steps, (std::vector<std::string>{"close", "holder 00"})) << c.label;
    EXPECT_TRUE(sdk->beans.empty()) << c.label;
    EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 4) << c.label;
  }
}

TEST_F(WaterfallManagerTest, PageTextsFollowTheLanguageThenTheCountryThenTheFirstEntry) {
  struct Case {
    const char* language;
    const char* country;
    const char* title;
  };
  // "es" wins over the country IN, which would give the second entry. "en" has no texts, so BR
  // decides. Language and country are compared exactly, so "br" and "ES" match nothing, and
  // "Juega" comes up there because its entry is the first in the list.
  for (const Case& c : std::vector<Case>{{"es", "IN", "Juega"},
                                         {"en", "BR", "Play now"},
                                         {"en", "br", "Juega"},
                                         {"ES", "US", "Juega"}}) {
    // A new manager for each case, created after the language and country are set.
    WaterfallH5Manager::Reset();
    env.language = c.language;
    env.country = c.country;
    EXPECT_EQ(Ready().pageTexts().h5Title, c.title) << c.language << " " << c.country;
  }
}

TEST_F(WaterfallManagerTest, AHolderUsedForManyPagesEndsEachPageOnce) {
  Ready();
  auto holder = std::make_shared<Zw::ZwH5AdInteraction>();
  holder->onPageClose = [this](bool isReward, bool isDouble) {
    steps.push_back(std::string("holder ") + (isReward ? "1" : "0") + (isDouble ? "1" : "0"));
  };
  // The holder belongs to the caller and is not used up by a page: the second opening must reach
  // it again, and the first page's close must not be repeated.
  for (int page = 0; page < 2; ++page) {
    WaterfallH5Manager::Instance().ShowH5AdWithInteraction("h5_entrance", 1, holder);
    ASSERT_EQ(sdk->pages.size(), static_cast<size_t>(page + 1));
    sdk->pages[page]->onPageClose(true, true);
    Frame();
  }
  // With a holder, its callback runs before the ad is reported hidden, the reverse of the order
  // for the two callbacks of ShowH5Ad.
  EXPECT_EQ(steps, (std::vector<std::string>{"ad shown", "holder 11", "ad hidden", "ad shown",
                                             "holder 11", "ad hidden"}));
}

TEST_F(WaterfallManagerTest, WithoutAWebSdkThePageEndsUnpaid) {
  // Replaces the fixture's platform until the end of this test.
  ScopedSdkPlatform noWebSdk{[](SdkPlatform& p) { p.webView = nullptr; }};
  ScopedConfig config;
  config.config().printLog = true;
  Ready();
  // Capturing starts after the manager is set up, so the log holds what the opening itself writes.
  engine::ScopedLogCapture log;
  Open("h5_entrance");
  // The unpaid end is checked after a frame, as with the close of a real page. A request without
  // an SDK must still end, or its caller would wait for a callback forever.
  Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"ad shown", "ad hidden", "close"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no web-ad SDK is installed"));
}

TEST_F(WaterfallManagerTest, TheLoggedOptionsNeverCarryTheAdvertisingId) {
  ScopedConfig config;
  config.config().printLog = true;
  Ready();
  engine::ScopedLogCapture log;
  Open("h5_entrance");
  ASSERT_EQ(sdk->beans.size(), 1u);
  // The SDK gets the real id while the log gets a mask of fixed text; masking the options before
  // they are handed over would break this line.
  EXPECT_EQ(sdk->beans[0]["gaId"], env.advertisingId);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, R"("gaId":"******")"));
  // Looks through the messages of all levels, not just the one with the options.
  for (const auto& [level, message] : log.messages())
    EXPECT_EQ(message.find(env.advertisingId), std::string::npos) << message;
}

TEST_F(WaterfallManagerTest, InTheEditorARequestCountsThePageAndPaysAtOnce) {
  Ready();
  VOQSDKMgr::UseEditorPath(true);
  Open("h5_entrance");
  // There is no "ad shown" step and no frame is needed: the callback runs inside the request.
  EXPECT_EQ(steps, (std::vector<std::string>{"reward double"}));
  EXPECT_TRUE(sdk->beans.empty());
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTodayShows(7), 1);
  EXPECT_EQ(WaterFallH5Helper::GetH5UrlTotalShows(7), 1);
  // Only the page's own counts move on this path. The scene's count and the number of openings
  // stay at 0, since no page was opened.
  EXPECT_EQ(WaterfallH5Manager::GetSceneH5ShowCount("h5_entrance"), 0);
  EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 0);
}

TEST_F(WaterfallManagerTest, TheFacadeOpensNamesAndCountsPagesThroughTheManager) {
  Ready();
  const VOQSDK& voq = VOQSDK::Instance();
  // Asking twice and getting page 7 both times before the first opening shows that the facade
  // peeks too.
  ASSERT_NE(voq.GetNextUrl("h5_entrance"), nullptr);
  EXPECT_EQ(voq.GetNextUrl("h5_entrance")->id, 7);
  voq.ShowH5(
      "h5_entrance", 1.5f, [this] { steps.push_back("close"); },
      [this](bool isDouble) { steps.push_back(isDouble ? "reward double" : "reward"); });
  auto holder = std::make_shared<Zw::ZwH5AdInteraction>();
  holder->onPageClose = [this](bool isReward, bool) {
    steps.push_back(isReward ? "holder reward" : "holder close");
  };
  voq.ShowH5("h5_entrance", 1.5f, holder);
  ASSERT_EQ(sdk->pages.size(), 2u);
  // 1.5 has an exact binary form, so the float amount equals the double literal after its way
  // through JSON.
  EXPECT_EQ(sdk->beans[0]["reward"], 1.5);
  EXPECT_EQ(voq.GetH5AdCount(), 2) << "each opening counts, before any page loads";
  sdk->pages[0]->onPageClose(true, true);
  sdk->pages[1]->onPageClose(false, false);
  Frame();
  // Two pages are open at once, and each close reaches its own request. The first, with callbacks,
  // hides the ad before paying; the second, with a holder, tells the holder before hiding.
  EXPECT_EQ(steps, (std::vector<std::string>{"ad shown", "ad shown", "ad hidden", "reward double",
                                             "holder close", "ad hidden"}));
}

}  // namespace
}  // namespace VOQ::testing
