#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/web_client.h"
#include "platform/webview/web_ad_sdk_stand_in.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "tests/engine/net/loopback_https.h"
#include "tests/platform/ads/ad_overlay_fixture.h"
#include "tests/sdk/webads/recording_listener.h"

namespace platform::testing {
namespace {

// Tap takes fixed points, so a layout change that moves the button has to be matched here.
constexpr engine::Vec2 kPageCentre{360, 700};
constexpr engine::Vec2 kCloseButton{660, 60};

std::string Bean(const std::string& url) {
  // The times are milliseconds: 3000 appears on the page as "3 s". The address goes in without
  // JSON escaping, so it must not hold quotes or backslashes.
  return R"({"webUrl": ")" + url +
         R"(", "h5Title": "Play now", "rewardTime": 3000, "showCloseBtnTime": 1000,
             "stayTitle": "Stay?", "reward": 2.5})";
}

// The shipped page view over a world that fetches from a loopback HTTPS service: "/page" is an
// HTML page, "/old" redirects to it, "/missing" answers 404.
class WebAdSdkTest : public AdOverlayTest {
 protected:
  WebAdSdkTest() {
    https.server().Get("/page", [](const httplib::Request&, httplib::Response& out) {
      out.set_content(
          "<html><head><title>Lucky quiz</title></head><body><p>Answer three "
          "questions.</p></body></html>",
          "text/html");
    });
    https.server().Get(
        "/old", [](const httplib::Request&, httplib::Response& out) { out.set_redirect("/page"); });
    https.Start();
    world.CreateObject("dispatcher").AddComponent<VOQ::MainThreadDispatcher>();
    Frame();  // the view's layout loads
  }
  void TearDown() override {
    sdk.reset();
    AdOverlayTest::TearDown();
  }

  // Opens a page and steps frames until it has loaded or failed and its calls have arrived.
  const WebAdPageFlow& Open(const std::string& path) {
    sdk->openH5UrlFromHolo(Bean(https.url() + path),
                           std::make_shared<Zw::ZwTrackListener>(listener));
    // The bound of 50 rounds ends the wait for a page stuck in Loading, and the test then fails on
    // its expectations instead of hanging.
    for (int i = 0; i < 50 && sdk->pages().back()->state() == WebAdPageFlow::State::Loading; ++i) {
      client.WaitForFinished(5.0);
      Frame();
    }
    Deliver();
    return *sdk->pages().back();
  }
  // Hands the SDK's calls made so far to the listener.
  void Deliver() {
    // The flush has to come first: the frame then runs the main-thread queue that the calls pass
    // through.
    sdk->FlushCallbacks();
    Frame();
  }
  // A missing view, child or text component gives "(none)", so a wrong path shows up as a readable
  // mismatch and not as a null dereference.
  std::string TextAt(const WebAdPageFlow& page, const char* path) const {
    engine::GameObject* view = sdk->ViewOf(page);
    engine::GameObject* label = view ? view->Find(path) : nullptr;
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "(none)";
  }

  nettest::LoopbackHttps https;
  // Built after https, whose certificate file it needs in its settings.
  engine::WebClient client{world, engine::WebClientSettings{https.caFile().string()}};
  std::shared_ptr<VOQ::testing::RecordingListener> listener =
      std::make_shared<VOQ::testing::RecordingListener>();
  std::unique_ptr<WebAdSdkStandIn> sdk = std::make_unique<WebAdSdkStandIn>(world);
};

TEST_F(WebAdSdkTest, APageLoadsOverHttpsThroughItsRedirectAndPaysWhenClosedAfterItsReward) {
  const WebAdPageFlow& page = Open("/old");
  // The page was opened at "/old", but the jump event names the address the redirect led to.
  const std::string pageUrl = https.url() + "/page";
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "jump " + pageUrl, "load"}));
  for (const std::thread::id& thread : listener->threads)
    EXPECT_EQ(thread, std::this_thread::get_id()) << "handed on through the main-thread queue";
  EXPECT_EQ(TextAt(page, "Image_Page/Image_Bar/TMP_Bar"), "Play now");
  EXPECT_EQ(TextAt(page, "Image_Page/TMP_Title"), "Lucky quiz");
  EXPECT_EQ(TextAt(page, "Image_Page/TMP_Text"), "Answer three questions.");
  EXPECT_EQ(TextAt(page, "Image_Page/TMP_Reward"), "Reward 2.50 in 3 s");

  Tap(kPageCentre);
  Tap(kCloseButton);  // not shown yet: a tap on the page
  // One second reaches showCloseBtnTime (1000) but not rewardTime (3000), so the next tap finds
  // the button and still has no reward.
  frames.Run(1.0);
  Tap(kCloseButton);  // before the reward: the stay dialog
  EXPECT_EQ(TextAt(page, "GameObj_Stay/Image_Dialog/TMP_StayTitle"), "Stay?");
  Tap({360, 768});  // its stay button
  // With the second run above this makes 3 s, the bean's rewardTime.
  frames.Run(2.0);
  EXPECT_EQ(TextAt(page, "Image_Page/TMP_Reward"), "Reward 2.50 earned");
  // Two taps, yet one "close 10" is expected. The page leaves the SDK's list on closing, so the
  // page reference is not read after this.
  Tap(kCloseButton);
  Tap(kCloseButton);
  Deliver();
  EXPECT_TRUE(sdk->pages().empty()) << "the view went with the page";
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"start", "jump " + pageUrl, "load", "click 1", "click 2",
                                      "stay show", "stay click", "close 10"}));
}

TEST_F(WebAdSdkTest, APageThatDoesNotLoadReportsItsErrorAndClosesUnpaid) {
  const WebAdPageFlow& page = Open("/missing");
  EXPECT_EQ(TextAt(page, "Image_Page/TMP_Text"), "This page could not be loaded.");
  // No wait comes before this tap, unlike on a loaded page, where the button first has to appear.
  Tap(kCloseButton);
  Deliver();
  const std::string url = https.url() + "/missing";
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"start", "error " + url + " " + url, "close 00"}));
}

}  // namespace
}  // namespace platform::testing
