#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/webads/h5_ad_interaction_listener.h"
#include "sdk/webads/waterfall_h5_manager.h"
#include "sdk/webads/zw_track_listener.h"
#include "tests/sdk/webads/page_events_fixture.h"
#include "tests/sdk/webads/recording_listener.h"

namespace VOQ::testing {
namespace {

using Json = nlohmann::ordered_json;

Json Common(std::initializer_list<std::pair<const char*, std::string>> extraAfterUrl = {}) {
  Json info = {
      {"ad_scene", "h5_entrance"}, {"friendly_name", "quiz"}, {"url", "https://ads.example/quiz"}};
  for (const auto& [key, value] : extraAfterUrl) info[key] = value;
  info["active_days"] = "3";
  info["scene_count"] = "2";
  info["strategy_id"] = "0";
  return info;
}

TEST_F(PageEventsTest, EveryEventIsReportedWithTheSceneThePageAndTheUsersProgress) {
  WaterfallH5Manager::AddSceneH5Show("h5_entrance");
  WaterfallH5Manager::AddSceneH5Show("h5_entrance");
  H5AdInteractionListener listener("h5_entrance", Page(), nullptr);
  listener.OnPageStart();
  listener.OnPageLoad();
  listener.OnPageClick(4);
  listener.OnPageError("https://ads.example/quiz", "https://ads.example/404");
  listener.OnPageJump("https://ads.example/next");
  listener.OnPageGooglePlayJump("market://details?id=x");
  listener.OnPageRefresh("https://ads.example/quiz?r=1");
  listener.OnStayShow();
  listener.OnStayClick();
  listener.OnStayDismiss();
  listener.OnDoubleShow();
  listener.OnDoubleGoClick();
  listener.OnDoubleGiveUpClick();

  const std::vector<std::pair<std::string, Json>> expected = {
      {"h5ad_page_start", Common()},
      {"h5ad_page_finish", Common()},
      {"h5ad_page_click", Common({{"click_count", "4"}})},
      {"h5ad_page_error", Common({{"error_url", "https://ads.example/404"}})},
      {"h5ad_page_jump", Common({{"jump_url", "https://ads.example/next"}})},
      {"h5ad_page_store_jump", Common({{"jump_url", "market://details?id=x"}})},
      {"h5ad_page_refresh", Common({{"refresh_url", "https://ads.example/quiz?r=1"}})},
      {"h5ad_stay_show", Common()},
      {"h5ad_stay_click", Common()},
      {"h5ad_stay_dismiss", Common()},
      {"h5ad_double_show", Common()},
      {"h5ad_double_go_click", Common()},
      {"h5ad_double_give_up_click", Common()}};
  const std::vector<StoredEvent> stored = Stored();
  ASSERT_EQ(stored.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stored[i].name, expected[i].first);
    EXPECT_EQ(stored[i].info.dump(), expected[i].second.dump()) << expected[i].first;
  }
}

TEST_F(PageEventsTest, AClosedPageReportsItsWholeSecondsAfterTheCallersHandler) {
  Frame(100);
  std::vector<std::string> steps;
  auto holder = std::make_shared<Zw::ZwH5AdInteraction>();
  holder->onPageClose = [&](bool isReward, bool isDouble) {
    steps.push_back(std::string("holder ") + (isReward ? "reward" : "none") +
                    (isDouble ? " double" : ""));
    EXPECT_TRUE(Stored().empty());
  };
  H5AdInteractionListener listener("h5_entrance", Page(), holder,
                                   [&] { steps.push_back("after close"); });
  Frame(12.9);
  listener.OnPageClose(true, false);

  EXPECT_EQ(steps, (std::vector<std::string>{"holder reward", "after close"}));
  const std::vector<StoredEvent> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "h5ad_close");
  EXPECT_EQ(stored[0].info.dump(), (Json{{"ad_scene", "h5_entrance"},
                                         {"duration", "12"},
                                         {"friendly_name", "quiz"},
                                         {"url", "https://ads.example/quiz"},
                                         {"active_days", "3"},
                                         {"scene_count", "0"},
                                         {"strategy_id", "0"}})
                                       .dump());
}

TEST_F(PageEventsTest, AHolderWithoutAHandlerStillHasTheEventReported) {
  auto holder = std::make_shared<Zw::ZwH5AdInteraction>();
  int starts = 0;
  holder->onPageStart = [&] { ++starts; };
  H5AdInteractionListener listener("h5_entrance", Page(), holder);
  listener.OnPageClick(1);
  listener.OnPageStart();
  listener.OnPageStart();
  EXPECT_EQ(starts, 2);
  const std::vector<StoredEvent> stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].name, "h5ad_page_click");
}

TEST_F(PageEventsTest, EachOpeningCountsOnceWhetherOrNotItsPageLoads) {
  EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 0);
  H5AdInteractionListener first("h5_entrance", Page(), nullptr);
  EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 1);
  H5AdInteractionListener second("h5_entrance", Page(), nullptr);
  second.OnPageLoad();
  second.OnPageClose(false, false);
  EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 2);
  env.prefs.Reopen();
  EXPECT_EQ(WaterfallH5Manager::GetH5OpenCount(), 2);
}

TEST_F(PageEventsTest, SceneCountsAreKeptPerSceneAndSurviveADamagedEntry) {
  WaterfallH5Manager::AddSceneH5Show("a");
  WaterfallH5Manager::AddSceneH5Show("b");
  WaterfallH5Manager::AddSceneH5Show("a");
  EXPECT_EQ(WaterfallH5Manager::GetSceneH5ShowCount("a"), 2);
  EXPECT_EQ(WaterfallH5Manager::GetSceneH5ShowCount("b"), 1);
  EXPECT_EQ(WaterfallH5Manager::GetSceneH5ShowCount("c"), 0);
  EXPECT_EQ(engine::PlayerPrefs().GetString(WaterfallH5Manager::kSceneCountsKey),
            R"({"a":2,"b":1})");

  engine::PlayerPrefs().SetString(WaterfallH5Manager::kSceneCountsKey, "{\"a\":");
  EXPECT_TRUE(WaterfallH5Manager::GetSceneH5Counts().empty());
  WaterfallH5Manager::AddSceneH5Show("a");
  EXPECT_EQ(WaterfallH5Manager::GetSceneH5ShowCount("a"), 1);
}

void CallEveryMethod(Zw::ZwTrackListener& proxy) {
  proxy.onPageClick(2);
  proxy.onPageError("a", "b");
  proxy.onPageJump("j");
  proxy.onPageGooglePlayJump("g");
  proxy.onPageRefresh("r");
  proxy.onPageStart();
  proxy.onPageLoad();
  proxy.onPageClose(true, true);
  proxy.onStayShow();
  proxy.onStayClick();
  proxy.onStayDismiss();
  proxy.onDoubleShow();
  proxy.onDoubleGoClick();
  proxy.onDoubleGiveUpClick();
}

TEST_F(PageEventsTest, TheProxyForwardsEachCallOnTheNextFrameInOrder) {
  auto recorder = std::make_shared<RecordingListener>();
  Zw::ZwTrackListener proxy(recorder);
  CallEveryMethod(proxy);
  EXPECT_TRUE(recorder->events.empty());
  Frame();
  EXPECT_EQ(recorder->events, (std::vector<std::string>{
                                  "click 2", "error a b", "jump j", "store g", "refresh r", "start",
                                  "load", "close 11", "stay show", "stay click", "stay dismiss",
                                  "double show", "double go", "double give up"}));
}

TEST_F(PageEventsTest, AProxyWithoutAListenerIgnoresEveryCall) {
  Zw::ZwTrackListener proxy(nullptr);
  CallEveryMethod(proxy);
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
  Frame();
}

}  // namespace
}  // namespace VOQ::testing
