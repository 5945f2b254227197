/*
 * Steps a web ad page through its states by hand and compares the exact list of events it reports.
 * A test makes a flow, starts and loads the page, moves time with Advance and taps buttons, while
 * the fixture's callbacks add one line per event. Time counts towards the reward only while the
 * loaded page is on screen. Closing before the reward opens the stay dialog; closing after it
 * opens the double dialog or ends the flow. Once closed, the flow reports nothing more.
 */
#include "platform/webview/web_ad_page_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A page whose close button shows after 2 s and whose reward comes after 5 s; the double
// dialog, when asked for, keeps the page 3 s more.
class WebAdPageFlowTest : public ::testing::Test {
 protected:
  // The callbacks capture this, so a flow must not outlive the fixture or be used after it.
  WebAdPageFlow Make(int showDoubleDialog = 0) {
    // Dereferenced without a check, so the text must stay a valid JSON object. Its times are in
    // milliseconds, and stayTitle is a number where text is expected, which the options test
    // relies on.
    WebAdPageOptions options = *WebAdPageOptions::FromJson(
        R"({"webUrl": "https://ads.example/a", "rewardTime": 5000, "showCloseBtnTime": 2000,
            "doubleRewardTime": 3000, "reward": 1.5, "stayTitle": 7})");
    options.showDoubleDialog = showDoubleDialog;
    WebAdPageEvents e;
    e.onPageClick = [this](int n) { Add("click " + std::to_string(n)); };
    e.onPageError = [this](const std::string& a, const std::string& b) {
      Add("error " + a + " " + b);
    };
    e.onPageJump = [this](const std::string& u) { Add("jump " + u); };
    e.onPageStart = [this] { Add("start"); };
    e.onPageLoad = [this] { Add("load"); };
    // The digits stand for rewarded and doubled: "close 00" is unpaid, "close 10" paid once and
    // "close 11" paid double.
    e.onPageClose = [this](bool r, bool d) {
      Add(std::string("close ") + (r ? "1" : "0") + (d ? "1" : "0"));
    };
    e.onStayShow = [this] { Add("stay show"); };
    e.onStayClick = [this] { Add("stay click"); };
    e.onStayDismiss = [this] { Add("stay dismiss"); };
    e.onDoubleShow = [this] { Add("double show"); };
    e.onDoubleGoClick = [this] { Add("double go"); };
    e.onDoubleGiveUpClick = [this] { Add("double give up"); };
    return WebAdPageFlow(std::move(options), std::move(e));
  }
  static void Load(WebAdPageFlow& page) {
    page.Started();
    page.Loaded({"Title", "Text"});
  }
  void Add(std::string line) { events.push_back(std::move(line)); }

  std::vector<std::string> events;
};

TEST_F(WebAdPageFlowTest, OptionsAreReadInSecondsAndMistypedMembersKeepTheirDefaults) {
  const WebAdPageFlow page = Make();
  EXPECT_EQ(page.options().webUrl, "https://ads.example/a");
  EXPECT_DOUBLE_EQ(page.options().rewardSeconds, 5);
  EXPECT_DOUBLE_EQ(page.options().showCloseBtnSeconds, 2);
  EXPECT_DOUBLE_EQ(page.options().reward, 1.5);
  EXPECT_EQ(page.options().stayTitle, "");
  EXPECT_FALSE(WebAdPageOptions::FromJson("[1]").has_value());
  EXPECT_FALSE(WebAdPageOptions::FromJson("not json").has_value());
}

TEST_F(WebAdPageFlowTest, TheCloseButtonAndTheRewardComeWithTimeOnTheLoadedPage) {
  WebAdPageFlow page = Make();
  page.Started();
  page.Advance(10);  // loading time does not count
  EXPECT_FALSE(page.closeButtonShown());
  // The button is not shown yet, so the tap is ignored and leaves no event.
  page.TapClose();
  page.Loaded({"Title", "Text"});
  page.TapPage();
  page.TapPage();
  page.Advance(1.9);
  EXPECT_FALSE(page.closeButtonShown());
  page.TapClose();
  page.Advance(0.1);
  EXPECT_TRUE(page.closeButtonShown());
  // The reward is due after 5 s, of which 2 have passed on the loaded page; the 10 s before
  // loading are not counted.
  EXPECT_EQ(page.SecondsToReward(), 3);
  page.Advance(3);
  EXPECT_TRUE(page.rewarded());
  EXPECT_EQ(page.SecondsToReward(), 0);
  // With the reward earned and no double dialog asked for, the tap ends the flow without a
  // question.
  page.TapClose();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "load", "click 1", "click 2", "close 10"}));
}

TEST_F(WebAdPageFlowTest, ClosingBeforeTheRewardAsksToStayAndLeavingPaysNothing) {
  WebAdPageFlow page = Make();
  Load(page);
  page.Advance(2);
  // At 2 s the button is there but the reward is still 3 s away, so the tap opens the stay dialog
  // instead of closing.
  page.TapClose();
  EXPECT_EQ(page.state(), WebAdPageFlow::State::Stay);
  page.Advance(10);  // the page is not on screen under the dialog
  EXPECT_FALSE(page.rewarded());
  // Staying goes back to the page with its close button still shown, so the next tap opens the
  // dialog a second time.
  page.TapStay();
  page.TapClose();
  page.TapLeave();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "load", "stay show", "stay click",
                                              "stay show", "stay dismiss", "close 00"}));
}

TEST_F(WebAdPageFlowTest, TheDoubleDialogEndsDoubledAfterItsTimeOrPlainWhenGivenUp) {
  for (const bool go : {true, false}) {
    SCOPED_TRACE(go ? "go" : "give up");
    // Both passes share one fixture, so the events of the first have to go.
    events.clear();
    WebAdPageFlow page = Make(1);
    Load(page);
    // Long enough to earn the reward, so the close leads to the double dialog and not to the stay
    // dialog.
    page.Advance(5);
    page.TapClose();
    ASSERT_EQ(page.state(), WebAdPageFlow::State::Double);
    if (go) {
      page.TapDoubleGo();
      page.Advance(2.5);
      // Half a second of the 3 s wait is left and reads as 1: the seconds are rounded up.
      EXPECT_EQ(page.SecondsToDouble(), 1);
      EXPECT_EQ(page.state(), WebAdPageFlow::State::DoubleWait);
      // The end of the wait closes the page by itself, with no tap needed.
      page.Advance(0.5);
    } else {
      page.TapDoubleGiveUp();
    }
    EXPECT_EQ(page.state(), WebAdPageFlow::State::Closed);
    const std::vector<std::string> end =
        go ? std::vector<std::string>{"double go", "close 11"}
           : std::vector<std::string>{"double give up", "close 10"};
    std::vector<std::string> expected{"start", "load", "double show"};
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_EQ(events, expected);
  }
}

TEST_F(WebAdPageFlowTest, AFailedPageClosesAtOnceUnpaidAndTheEndIsReportedOnce) {
  WebAdPageFlow page = Make(1);
  page.Started();
  page.Jumped("https://ads.example/b");
  // The error event carries both the address the page was opened with and the one that failed,
  // which differ here because of the jump.
  page.Failed("https://ads.example/b", "This page could not be loaded.");
  // An answer that comes after the failure is ignored and adds no load event.
  page.Loaded({"late", "answer"});
  // A failed page offers its close button at once instead of after 2 s.
  EXPECT_TRUE(page.closeButtonShown());
  page.TapPage();
  page.Advance(10);
  EXPECT_FALSE(page.rewarded());
  // The first tap closes with neither dialog, although the double dialog was asked for. The taps
  // and the time after it must add no events.
  page.TapClose();
  page.TapClose();
  page.TapLeave();
  page.TapDoubleGo();
  page.Advance(10);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "jump https://ads.example/b",
                                              "error https://ads.example/a https://ads.example/b",
                                              "close 00"}));
}

}  // namespace
}  // namespace platform
