/*
 * Passes each event of an open web-ad page to the caller's handler, then to analytics, then to the
 * log. The event methods share one path: Forward calls the handler, Pairs builds the analytics
 * values and Report sends and logs them. Constructing the listener raises the stored opening count
 * and notes the start time, from which OnPageClose works out the duration. The scene count is read
 * from the preferences at each report, so it can change during the page's life.
 */
#include "sdk/webads/h5_ad_interaction_listener.h"

#include <utility>

#include "engine/scene/world.h"
#include "sdk/core/voq_log.h"
#include "sdk/webads/waterfall_h5_manager.h"
#include "sdk/webads/web_ad_environment.h"

namespace VOQ {
namespace {

// Answers 0 while no world is current.
double RealTimeSinceStart() {
  const engine::World* world = engine::World::Current();
  return world ? world->time().unscaledTime : 0;
}

// Calls the holder's handler when both are set.
template <class Handler, class... Args>
void Forward(const std::shared_ptr<Zw::ZwH5AdInteraction>& holder,
             Handler Zw::ZwH5AdInteraction::*member, Args&&... args) {
  // `member` points to a data member that holds a callable, so the first parentheses select the
  // handler and the second call it. This lets one template serve handlers of different signatures.
  if (holder && holder.get()->*member) (holder.get()->*member)(std::forward<Args>(args)...);
}

using Def = H5AnalyticsTrackDef;

}  // namespace

// Shares ownership of the handlers, so they stay alive at least as long as the listener.
H5AdInteractionListener::H5AdInteractionListener(
    std::string adScene, H5UrlConfig h5Url, std::shared_ptr<Zw::ZwH5AdInteraction> adInteraction,
    std::function<void()> afterClose)
    : startTime_(RealTimeSinceStart()),
      adScene_(std::move(adScene)),
      h5Url_(std::move(h5Url)),
      adInteraction_(std::move(adInteraction)),
      afterClose_(std::move(afterClose)) {
  // The count rises here and not on a page event, so make exactly one listener per opening; a
  // second for the same page would count it twice.
  WaterfallH5Manager::SetH5OpenCount(WaterfallH5Manager::GetH5OpenCount() + 1);
}

// Returns a flat list of alternating keys and values: scene at 0 and 1, name at 2 and 3, address
// at 4 and 5, active days at 6 and 7, scene count at 8 and 9. Pairs and OnPageClose insert at
// fixed offsets into it, so a change of order here must be matched there, and an odd offset would
// part a key from its value.
TrackArgs H5AdInteractionListener::PagePairs(const std::string& adScene, const H5UrlConfig& page) {
  return {kSceneKey,      adScene,
          kNameKey,       page.friendlyName,
          kUrlKey,        page.url,
          kActiveDaysKey, WebAdEnvironment::Current().ActiveDays(),
          kSceneCountKey, WaterfallH5Manager::GetSceneH5ShowCount(adScene)};
}

// Gives ten entries without an extra key and twelve with one.
TrackArgs H5AdInteractionListener::Pairs(std::string_view extraKey, TrackArg extraValue) const {
  TrackArgs pairs = PagePairs(adScene_, h5Url_);
  // The extra pair follows the page's address.
  if (!extraKey.empty()) pairs.insert(pairs.begin() + 6, {extraKey, std::move(extraValue)});
  return pairs;
}

void H5AdInteractionListener::Report(std::string_view event, const TrackArgs& pairs,
                                     const std::string& logText) const {
  Analytics::Track(event, pairs);
  // Routine page events: the run's log keeps them, the player's console does not.
  VOQLog::Log("web ad " + adScene_ + " " + std::string(event) +
              (logText.empty() ? "" : " " + logText));
}

void H5AdInteractionListener::OnPageClick(int count) {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageClick, count);
  Report(Def::h5ad_page_click, Pairs(kClickCountKey, count), std::to_string(count));
}

// The original address reaches the handler and the log only; analytics gets the configured page
// address and the failing one.
void H5AdInteractionListener::OnPageError(const std::string& originalUrl,
                                          const std::string& errorUrl) {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageError, originalUrl, errorUrl);
  Report(Def::h5ad_page_error, Pairs(kErrorUrlKey, errorUrl), originalUrl + " " + errorUrl);
}

void H5AdInteractionListener::OnPageJump(const std::string& jumpUrl) {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageJump, jumpUrl);
  Report(Def::h5ad_page_jump, Pairs(kJumpUrlKey, jumpUrl), jumpUrl);
}

// Uses the same pair key as OnPageJump, so the event name is what tells the two jumps apart.
void H5AdInteractionListener::OnPageGooglePlayJump(const std::string& jumpUrl) {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageGooglePlayJump, jumpUrl);
  Report(Def::h5ad_page_store_jump, Pairs(kJumpUrlKey, jumpUrl), jumpUrl);
}

void H5AdInteractionListener::OnPageRefresh(const std::string& refreshUrl) {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageRefresh, refreshUrl);
  Report(Def::h5ad_page_refresh, Pairs(kRefreshUrlKey, refreshUrl), refreshUrl);
}

void H5AdInteractionListener::OnPageStart() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageStart);
  Report(Def::h5ad_page_start, Pairs(), "");
}

void H5AdInteractionListener::OnPageLoad() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageLoad);
  Report(Def::h5ad_page_finish, Pairs(), "");
}

// The caller's handler runs first, then the SDK's own end of the page, then the report. The pairs
// are built after both, so they show any scene count stored by either. The reward and double flags
// go to the handler and the log but not into the pairs.
void H5AdInteractionListener::OnPageClose(bool isReward, bool isDouble) {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onPageClose, isReward, isDouble);
  if (afterClose_) afterClose_();
  // The cast drops the fraction: 12.9 seconds are reported as 12.
  const auto seconds = static_cast<long long>(RealTimeSinceStart() - startTime_);
  TrackArgs pairs = Pairs();
  // Offset 2 puts the duration right after the scene pair, unlike the extra pairs of other events,
  // which follow the address.
  pairs.insert(pairs.begin() + 2, {kDurationKey, seconds});
  Report(Def::h5ad_close, pairs,
         std::string("reward ") + VOQLog::Text(isReward) + " double " + VOQLog::Text(isDouble));
}

// This event and the five after it add no pair of their own; only the event name differs in
// analytics.
void H5AdInteractionListener::OnStayShow() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onStayShow);
  Report(Def::h5ad_stay_show, Pairs(), "");
}

void H5AdInteractionListener::OnStayClick() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onStayClick);
  Report(Def::h5ad_stay_click, Pairs(), "");
}

void H5AdInteractionListener::OnStayDismiss() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onStayDismiss);
  Report(Def::h5ad_stay_dismiss, Pairs(), "");
}

void H5AdInteractionListener::OnDoubleShow() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onDoubleShow);
  Report(Def::h5ad_double_show, Pairs(), "");
}

void H5AdInteractionListener::OnDoubleGoClick() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onDoubleGoClick);
  Report(Def::h5ad_double_go_click, Pairs(), "");
}

void H5AdInteractionListener::OnDoubleGiveUpClick() {
  Forward(adInteraction_, &Zw::ZwH5AdInteraction::onDoubleGiveUpClick);
  Report(Def::h5ad_double_give_up_click, Pairs(), "");
}

}  // namespace VOQ
