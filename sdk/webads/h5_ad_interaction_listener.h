#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/analytics.h"
#include "sdk/webads/h5_url_config.h"
#include "sdk/webads/i_ad_interaction_listener.h"
#include "sdk/webads/zw_h5_ad_interaction.h"

namespace VOQ {

// The SDK's listener of one opened web-ad page. Each event goes first to the caller's handler of
// the same event (when set), then to analytics with the scene, the page and the user's progress,
// then to the log. Making one counts one web-ad opening. Main thread.
class H5AdInteractionListener final : public Zw::IAdInteractionListener {
 public:
  // Pair keys of the analytics events.
  static constexpr std::string_view kSceneKey = "ad_scene";
  static constexpr std::string_view kNameKey = "friendly_name";
  static constexpr std::string_view kUrlKey = "url";
  static constexpr std::string_view kActiveDaysKey = "active_days";
  static constexpr std::string_view kSceneCountKey = "scene_count";
  static constexpr std::string_view kClickCountKey = "click_count";
  static constexpr std::string_view kErrorUrlKey = "error_url";
  static constexpr std::string_view kJumpUrlKey = "jump_url";
  static constexpr std::string_view kRefreshUrlKey = "refresh_url";
  static constexpr std::string_view kDurationKey = "duration";

  // `afterClose` (may be empty) runs after the holder's close handler: the SDK's own end of the
  // page, kept apart so that a holder used for many pages gathers no handlers.
  H5AdInteractionListener(std::string adScene, H5UrlConfig h5Url,
                          std::shared_ptr<Zw::ZwH5AdInteraction> adInteraction,
                          std::function<void()> afterClose = {});

  void OnPageClick(int count) override;
  void OnPageError(const std::string& originalUrl, const std::string& errorUrl) override;
  void OnPageJump(const std::string& jumpUrl) override;
  void OnPageGooglePlayJump(const std::string& jumpUrl) override;
  void OnPageRefresh(const std::string& refreshUrl) override;
  void OnPageStart() override;
  void OnPageLoad() override;
  void OnPageClose(bool isReward, bool isDouble) override;
  void OnStayShow() override;
  void OnStayClick() override;
  void OnStayDismiss() override;
  void OnDoubleShow() override;
  void OnDoubleGoClick() override;
  void OnDoubleGiveUpClick() override;

  // The pairs every report of a page opening starts with: scene, page name and address, the
  // user's active days and the scene's show count.
  static TrackArgs PagePairs(const std::string& adScene, const H5UrlConfig& page);

  // Real seconds since the app started, when the listener was made.
  double startTime() const { return startTime_; }

 private:
  // The common pairs, with `extra` (when given) after the page address.
  TrackArgs Pairs(std::string_view extraKey = {}, TrackArg extraValue = nullptr) const;
  void Report(std::string_view event, const TrackArgs& pairs, const std::string& logText) const;

  const double startTime_;
  const std::string adScene_;
  const H5UrlConfig h5Url_;
  const std::shared_ptr<Zw::ZwH5AdInteraction> adInteraction_;
  const std::function<void()> afterClose_;
};

}  // namespace VOQ
