#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/webview/page_text.h"

namespace platform {

// The display options a page is opened with, read from the web-ad SDK's JSON text; times in
// seconds. Missing or mistyped members keep their defaults.
struct WebAdPageOptions {
  std::string webUrl;
  std::string h5Title;
  double rewardSeconds = 0;
  std::string stayTitle;
  std::string stayContent;
  std::string stayBtnContent;
  int showDoubleDialog = 0;
  int doubleRate = 0;
  std::string doubleTitle;
  std::string doubleContent;
  std::string doubleGiveUpText;
  std::string doubleGoText;
  std::string friendlyName;
  double reward = 0;
  double showCloseBtnSeconds = 0;
  double doubleRewardSeconds = 0;

  // nullopt when the text is not a JSON object.
  static std::optional<WebAdPageOptions> FromJson(std::string_view json);
};

// The events a page reports, by the web-ad SDK's listener names.
struct WebAdPageEvents {
  std::function<void(int count)> onPageClick;
  std::function<void(const std::string& originalUrl, const std::string& errorUrl)> onPageError;
  std::function<void(const std::string& jumpUrl)> onPageJump;
  std::function<void()> onPageStart;
  std::function<void()> onPageLoad;
  std::function<void(bool isReward, bool isDouble)> onPageClose;
  std::function<void()> onStayShow;
  std::function<void()> onStayClick;
  std::function<void()> onStayDismiss;
  std::function<void()> onDoubleShow;
  std::function<void()> onDoubleGoClick;
  std::function<void()> onDoubleGiveUpClick;
};

// What one web-ad page does, apart from how it is drawn: it loads, then counts the seconds it is
// on screen; the close button comes after `showCloseBtnSeconds`, the reward after
// `rewardSeconds` on a page that loaded. Closing before the reward asks the player to stay;
// closing after it offers the double reward when the options ask for it (going for it keeps the
// page open `doubleRewardSeconds` more). The page ends exactly once, through onPageClose; every
// input after that is ignored. A page that failed to load can be closed at once and pays
// nothing. Main thread; `events` members may be empty.
class WebAdPageFlow {
 public:
  enum class State { Loading, Page, Stay, Double, DoubleWait, Closed };

  WebAdPageFlow(WebAdPageOptions options, WebAdPageEvents events);

  // The fetch of the page: started, redirected, loaded, or failed at `errorUrl`.
  void Started();
  void Jumped(const std::string& jumpUrl);
  void Loaded(PageText content);
  void Failed(const std::string& errorUrl, std::string why);

  // Seconds passing on screen.
  void Advance(double seconds);

  void TapPage();
  void TapClose();
  void TapStay();
  void TapLeave();
  void TapDoubleGo();
  void TapDoubleGiveUp();

  State state() const { return state_; }
  const WebAdPageOptions& options() const { return options_; }
  const PageText& content() const { return content_; }
  bool failed() const { return failed_; }
  bool closeButtonShown() const;
  bool rewarded() const;
  // Whole seconds, rounded up, until the reward (0 once earned) and until a doubled reward ends
  // the page.
  int SecondsToReward() const;
  int SecondsToDouble() const;

 private:
  void Close(bool isReward, bool isDouble);
  static void Call(const std::function<void()>& event) {
    if (event) event();
  }

  const WebAdPageOptions options_;
  const WebAdPageEvents events_;
  State state_ = State::Loading;
  PageText content_;
  bool failed_ = false;
  double onScreen_ = 0;
  double doubling_ = 0;
  int clicks_ = 0;
};

}  // namespace platform
