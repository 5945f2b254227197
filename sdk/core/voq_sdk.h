#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/analytics.h"
#include "sdk/core/voq_user_info.h"
#include "sdk/net/base_http.h"
#include "sdk/net/config_services.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/net_config_mgr.h"
#include "sdk/webads/h5_url_config.h"
#include "sdk/webads/zw_h5_ad_interaction.h"

namespace VOQ {

// The one object through which the game talks to the SDK: start-up, the user record, ads,
// analytics, backend calls, remote configuration and the device language. Apart from Init and
// GetLanguage every operation forwards to the part of the SDK that owns it. Callbacks may be
// empty; a call that cannot reach its service reports failure to a callback that is set. Main
// thread.
class VOQSDK {
 public:
  using Action = std::function<void()>;

  // The shortest app key the SDK starts with is one character longer.
  static constexpr size_t kShortestRefusedAppKey = 7;
  // What GetLanguage answers where the device tells no language code.
  static constexpr std::string_view kDefaultLanguage = "en";

  // Created on first use, kept for the process.
  static VOQSDK& Instance();

  // Starts the SDK: the start-up chain and, beside it, the ad facade. Once the chain completes
  // the remote network configuration is fetched; then `completedCallback` receives the chain's
  // (success, user record), and, when that configuration arrived, the web-ad manager starts. An
  // app key of 7 characters or fewer (or no configuration) starts nothing and answers
  // (false, null).
  void Init(OnInitCompleted completedCallback);
  // Closes what must be saved while the SDK's configuration and ciphers still exist (the event
  // store's last save), rather than among the static objects destroyed at exit. Call once, after
  // the game's last frame.
  static void Shutdown();
  // The start-up's user record; null before the device's unique id arrived.
  const VOQUserInfo* GetUserInfo() const;
  // The device's language code.
  static std::string GetLanguage();

  // The account service's generic calls.
  void HttpPost(const nlohmann::ordered_json& requestBean, std::string api,
                OnRequestComlete onRequestComlete) const;
  void HttpGet(const nlohmann::ordered_json& requestBean, std::string api,
               OnRequestComlete onRequestComlete) const;

  // The ad facade.
  void ShowVideoBidding(const std::string& sceneId, Action didReward, Action didFail) const;
  void ShowRewardVideo(const std::string& sceneId, Action didReward, Action didFail) const;
  bool IsRewardVideoReady() const;
  void ShowInterstitialBidding(const std::string& sceneId, Action didHide, Action didFail) const;
  void ShowInterstitial(const std::string& sceneId, Action didHide, Action didFail) const;
  bool IsInterstitialReady() const;
  void ShowOpenAd(const std::string& sceneId, Action didHide, Action didFail) const;
  bool IsOpenAdReady() const;

  // The web-ad manager (created and started on first use). Opens the scene's next web-ad page,
  // reporting its events to the caller's holder (which may be null).
  void ShowH5(const std::string& h5AdScene, float rewardAmount,
              std::shared_ptr<Zw::ZwH5AdInteraction> adInteraction) const;
  // The same, ending with reward(isDouble) when the page paid and close() otherwise.
  void ShowH5(const std::string& h5AdScene, float rewardAmount, Action close,
              std::function<void(bool isDouble)> reward) const;
  // Web-ad pages opened since installation.
  int GetH5AdCount() const;
  // The page the scene's next opening would take; null for none.
  const H5UrlConfig* GetNextUrl(const std::string& h5AdScene) const;

  // Push notifications through the account service, without completion.
  void AddNotify(const std::string& uniqueId, float delay, const std::string& title,
                 const std::string& body, const std::string& data) const;
  void RemoteNotify(const std::string& uinqueId) const;

  // The analytics facade.
  void Track(std::string_view eventName, const TrackArgs& args) const;
  void TrackImmediately(std::string_view eventName, const TrackArgs& args) const;
  void AFTrack(std::string_view eventName, const StringMap& eventMap) const;
  void UpdateStrategyID(std::string_view StrategyID) const;

  // Game-configuration and strategy entries by business code.
  void FetchGameConfig(const std::string& bizCodes, OnGameConfigCompleted completeAction) const;
  void FetchOrbConfig(const std::string& bizCodes, OnStrategyCompleted completeAction) const;

  // Payout records and payout requests.
  static void GetWithdrawRecord(HttpYnd::OnWithdrawRecords act);
  static void RequestMicroWithdraw(int assetsType, const std::string& paymentType,
                                   const std::string& account, const std::string& name,
                                   double amount, std::function<void(bool)> act,
                                   const std::string& disanfangzhanghuleixing,
                                   const std::string& gerenshibiehao);
  // A payout request under a request id of the caller's (see HttpYnd::SendPayout); without the
  // account service the answer is "no answer".
  static void SendPayout(const WithdrawRequest& request, const std::string& requestId,
                         HttpYnd::OnPayoutAnswer done);

  // Remote configuration, read from the network configuration keeper. Anything missing (module,
  // key, a usable value) gives the caller's default.
  int GetIntConfig(std::string_view moduleName, std::string_view configName,
                   int defaultValue = 0) const;
  double GetDoubleConfig(std::string_view moduleName, std::string_view configName,
                         double defaultValue = 0) const;
  std::string GetStringConfig(std::string_view moduleName, std::string_view configName,
                              std::string defaultValue = {}) const;
  // True exactly when the key's integer value is 1.
  bool GetBoolConfig(std::string_view moduleName, std::string_view configName) const;
  // One key of the module read as the record T; nullopt when missing or unreadable.
  template <class T>
  std::optional<T> GetObjectConfig(std::string_view moduleName, std::string_view configName) const {
    return NetConfigMgr::GetConfigRecord<T>(moduleName, configName);
  }

  // The module's extra JSON text.
  std::string GetExtraJson(std::string_view moduleName, std::string defaultValue = {}) const;
  // The module's extra JSON read as the record T; nullopt when missing, empty or unreadable.
  template <class T>
  std::optional<T> GetExtraConfig(std::string_view moduleName) const {
    return NetConfigMgr::GetConfigObject<T>(moduleName);
  }

 private:
  VOQSDK() = default;
};

}  // namespace VOQ
