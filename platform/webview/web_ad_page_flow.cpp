/*
 * Holds the state machine of one web-ad page and the reading of its options. Loaded or Failed
 * takes the page from Loading to Page; from there TapClose either closes it or opens the stay or
 * the double dialog, and Closed is final. Each input checks the state first and does nothing in
 * one it does not fit, so late or repeated calls are harmless. Time comes in only through Advance,
 * which feeds one counter for the page and another for the wait for a doubled reward.
 */
#include "platform/webview/web_ad_page_flow.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

// Leaves the field untouched when the key is missing or holds another type, which is how the
// defaults survive. A fractional number read into an int loses its fraction.
template <typename T>
void Read(const nlohmann::json& object, const char* key, T& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) field = it->get<std::string>();
  } else {
    if (it->is_number()) field = it->get<T>();
  }
}

// Converts milliseconds to seconds, never below zero: 1500 gives 1.5, while -200 or a missing key
// gives 0.
double Seconds(const nlohmann::json& object, const char* key) {
  double milliseconds = 0;
  Read(object, key, milliseconds);
  return std::max(0.0, milliseconds / kMillisecondsPerSecond);
}

// Rounds up, so that 0 shows only when the time is over: 2.3 gives 3, 2.0000005 gives 2, and a
// negative rest gives 0.
int WholeSecondsLeft(double seconds) {
  // Time summed from frame lengths carries rounding noise: a hair above a second shows it.
  return static_cast<int>(std::ceil(std::max(0.0, seconds - 1e-6)));
}

}  // namespace

std::optional<WebAdPageOptions> WebAdPageOptions::FromJson(std::string_view json) {
  // With exceptions turned off, text that does not parse gives a discarded value, which is no
  // object either and takes the same way out.
  const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  WebAdPageOptions o;
  Read(object, "webUrl", o.webUrl);
  Read(object, "h5Title", o.h5Title);
  o.rewardSeconds = Seconds(object, "rewardTime");
  Read(object, "stayTitle", o.stayTitle);
  Read(object, "stayContent", o.stayContent);
  Read(object, "stayBtnContent", o.stayBtnContent);
  Read(object, "showDoubleDialog", o.showDoubleDialog);
  Read(object, "doubleRate", o.doubleRate);
  Read(object, "doubleTitle", o.doubleTitle);
  Read(object, "doubleContent", o.doubleContent);
  Read(object, "doubleGiveUpText", o.doubleGiveUpText);
  Read(object, "doubleGoText", o.doubleGoText);
  Read(object, "friendlyName", o.friendlyName);
  Read(object, "reward", o.reward);
  o.showCloseBtnSeconds = Seconds(object, "showCloseBtnTime");
  o.doubleRewardSeconds = Seconds(object, "doubleRewardTime");
  return o;
}

WebAdPageFlow::WebAdPageFlow(WebAdPageOptions options, WebAdPageEvents events)
    : options_(std::move(options)), events_(std::move(events)) {}

void WebAdPageFlow::Started() {
  if (state_ == State::Loading) Call(events_.onPageStart);
}

void WebAdPageFlow::Jumped(const std::string& jumpUrl) {
  if (state_ == State::Loading && events_.onPageJump) events_.onPageJump(jumpUrl);
}

void WebAdPageFlow::Loaded(PageText content) {
  if (state_ != State::Loading) return;
  content_ = std::move(content);
  state_ = State::Page;
  Call(events_.onPageLoad);
}

void WebAdPageFlow::Failed(const std::string& errorUrl, std::string why) {
  if (state_ != State::Loading) return;
  // The reason takes the place of the page's text, so a failed page can be shown like a loaded
  // one.
  content_ = {"", std::move(why)};
  failed_ = true;
  state_ = State::Page;
  if (events_.onPageError) events_.onPageError(options_.webUrl, errorUrl);
}

void WebAdPageFlow::Advance(double seconds) {
  // Time spent in a dialog does not count: with the reward at 10 seconds, a player who opens the
  // stay dialog at 6 and returns still has 4 to go.
  if (state_ == State::Page) onScreen_ += seconds;
  if (state_ != State::DoubleWait) return;
  doubling_ += seconds;
  if (doubling_ >= options_.doubleRewardSeconds) Close(true, true);
}

bool WebAdPageFlow::closeButtonShown() const {
  if (state_ != State::Page) return false;
  return failed_ || onScreen_ >= options_.showCloseBtnSeconds;
}

bool WebAdPageFlow::rewarded() const {
  return !failed_ && state_ != State::Loading && onScreen_ >= options_.rewardSeconds;
}

int WebAdPageFlow::SecondsToReward() const {
  return WholeSecondsLeft(options_.rewardSeconds - onScreen_);
}

int WebAdPageFlow::SecondsToDouble() const {
  return WholeSecondsLeft(options_.doubleRewardSeconds - doubling_);
}

void WebAdPageFlow::TapPage() {
  if (state_ != State::Page || failed_) return;
  ++clicks_;
  if (events_.onPageClick) events_.onPageClick(clicks_);
}

void WebAdPageFlow::TapClose() {
  if (!closeButtonShown()) return;
  // Tested first because rewarded() is false for a failed page as well, which would otherwise ask
  // the player to stay.
  if (failed_) {
    Close(false, false);
  } else if (!rewarded()) {
    state_ = State::Stay;
    Call(events_.onStayShow);
  } else if (options_.showDoubleDialog != 0) {
    state_ = State::Double;
    Call(events_.onDoubleShow);
  } else {
    Close(true, false);
  }
}

void WebAdPageFlow::TapStay() {
  if (state_ != State::Stay) return;
  state_ = State::Page;
  Call(events_.onStayClick);
}

void WebAdPageFlow::TapLeave() {
  if (state_ != State::Stay) return;
  Call(events_.onStayDismiss);
  Close(false, false);
}

void WebAdPageFlow::TapDoubleGo() {
  if (state_ != State::Double) return;
  state_ = State::DoubleWait;
  Call(events_.onDoubleGoClick);
  // With no seconds to wait, this closes the page right away instead of on the next frame.
  Advance(0);
}

void WebAdPageFlow::TapDoubleGiveUp() {
  if (state_ != State::Double) return;
  Call(events_.onDoubleGiveUpClick);
  Close(true, false);
}

void WebAdPageFlow::Close(bool isReward, bool isDouble) {
  if (state_ == State::Closed) return;
  // Set before the event, so a listener that calls back into the flow cannot close the page a
  // second time.
  state_ = State::Closed;
  if (events_.onPageClose) events_.onPageClose(isReward, isDouble);
}

}  // namespace platform
