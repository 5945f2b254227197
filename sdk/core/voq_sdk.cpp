/*
 * Carries the game's calls to the ad, analytics, web-ad, configuration and account parts of the
 * SDK. Init checks the app key, starts the login chain and the ad facade, and has the network
 * configuration loaded once the chain reports. Calls to a backend service look the service up each
 * time; while there is none, they answer failure through the callback before returning, or do
 * nothing when no callback was given. The login chain creates those services, so such calls belong
 * after Init.
 */
#include "sdk/core/voq_sdk.h"

#include <exception>
#include <utility>

#include "sdk/ads/ad.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/startup_parts.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_log.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/webads/waterfall_h5_manager.h"

namespace VOQ {
namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  // Continuation bytes have 10 as their top two bits. The bytes C3 A9 31 hold two characters: C3
  // and 31 are counted, while A9 masked with C0 gives 80 and is skipped.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Turns the exception thrown for a missing configuration into nullopt, so Init can refuse through
// its callback and nothing is thrown into the game.
std::optional<std::string> ConfiguredAppKey() {
  try {
    return VOQConfig::AppKey();
  } catch (const std::exception& e) {
    VOQLog::LogError(std::string("VOQSDK: no configuration: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace

VOQSDK& VOQSDK::Instance() {
  static VOQSDK instance;
  return instance;
}

void VOQSDK::Init(OnInitCompleted completedCallback) {
  const std::optional<std::string> appKey = ConfiguredAppKey();
  // The limit is in characters, not bytes: 7 are refused, 8 pass. The test for nullopt must stay
  // first, since the key is dereferenced after it.
  if (!appKey || CharacterCount(*appKey) <= kShortestRefusedAppKey) {
    VOQLog::LogError("VOQSDK: the app key is missing or too short; the SDK does not start");
    if (completedCallback) completedCallback(false, nullptr);
    return;
  }
  // The callback is copied into both lambdas because either may run after Init has returned. The
  // userinfo pointer leads into the static record of VOQSDKMgr, so VOQSDKMgr::Reset must not run
  // between the end of the chain and the end of the configuration fetch.
  VOQSDKMgr::Login([completedCallback](bool success, const VOQUserInfo* userinfo) {
    // Requested even when the chain failed, so the game hears of the start only after this fetch
    // has answered, whichever way it went. The fetch result decides on web ads alone; it does not
    // change the success value handed to the game.
    SdkPlatform::Current().startup->LoadNetConfig(
        [completedCallback, success, userinfo](bool fetched) {
          // The game's callback runs before the web-ad start, so it must not count on web ads
          // started by this chain.
          if (completedCallback) completedCallback(success, userinfo);
          if (fetched) SdkPlatform::Current().startup->StartWebAds();
        });
  });
  // Does not wait for the chain: ads are started as soon as Login returns, possibly before there
  // is a user id or a network configuration.
  SdkPlatform::Current().startup->StartAds();
}

void VOQSDK::Shutdown() {
  BigDataManager::Dispose();
}

// A non-null record means only that the unique id arrived. The fields from the login answer are
// filled in later, in the same object, so the pointer sees them appear.
const VOQUserInfo* VOQSDK::GetUserInfo() const {
  return VOQSDKMgr::UserInfo();
}

std::string VOQSDK::GetLanguage() {
  return std::string(kDefaultLanguage);
}

void VOQSDK::HttpPost(const nlohmann::ordered_json& requestBean, std::string api,
                      OnRequestComlete onRequestComlete) const {
  // Without the service the callback runs inside this call, so the caller must be ready for its
  // answer before HttpPost returns.
  if (HttpYnd* service = HttpYnd::Instance())
    service->Post(requestBean, std::move(api), std::move(onRequestComlete));
  else if (onRequestComlete)
    onRequestComlete(false, "no account service", -1, "");
}

void VOQSDK::HttpGet(const nlohmann::ordered_json& requestBean, std::string api,
                     OnRequestComlete onRequestComlete) const {
  if (HttpYnd* service = HttpYnd::Instance())
    service->Get(requestBean, std::move(api), std::move(onRequestComlete));
  else if (onRequestComlete)
    onRequestComlete(false, "no account service", -1, "");
}

void VOQSDK::ShowVideoBidding(const std::string& sceneId, Action didReward, Action didFail) const {
  Ad::ShowVideoBidding(sceneId, std::move(didReward), std::move(didFail));
}

void VOQSDK::ShowRewardVideo(const std::string& sceneId, Action didReward, Action didFail) const {
  Ad::ShowVideo(sceneId, std::move(didReward), std::move(didFail));
}

bool VOQSDK::IsRewardVideoReady() const {
  return Ad::IsVideoAvailable();
}

void VOQSDK::ShowInterstitialBidding(const std::string& sceneId, Action didHide,
                                     Action didFail) const {
  Ad::ShowInterstitialBidding(sceneId, std::move(didHide), std::move(didFail));
}

void VOQSDK::ShowInterstitial(const std::string& sceneId, Action didHide, Action didFail) const {
  Ad::ShowInterstitial(sceneId, std::move(didHide), std::move(didFail));
}

bool VOQSDK::IsInterstitialReady() const {
  return Ad::IsInterstitialAvailable();
}

void VOQSDK::ShowOpenAd(const std::string& sceneId, Action didHide, Action didFail) const {
  Ad::ShowOpenAd(sceneId, std::move(didHide), std::move(didFail));
}

bool VOQSDK::IsOpenAdReady() const {
  return Ad::IsOpenAdAvailable();
}

void VOQSDK::ShowH5(const std::string& h5AdScene, float rewardAmount,
                    std::shared_ptr<Zw::ZwH5AdInteraction> adInteraction) const {
  WaterfallH5Manager::Instance().ShowH5AdWithInteraction(h5AdScene, rewardAmount,
                                                         std::move(adInteraction));
}

void VOQSDK::ShowH5(const std::string& h5AdScene, float rewardAmount, Action close,
                    std::function<void(bool isDouble)> reward) const {
  WaterfallH5Manager::Instance().ShowH5Ad(h5AdScene, rewardAmount, std::move(close),
                                          std::move(reward));
}

// Goes to a static member, so unlike the ShowH5 calls it does not itself ask for the manager
// instance.
int VOQSDK::GetH5AdCount() const {
  return WaterfallH5Manager::GetH5OpenCount();
}

const H5UrlConfig* VOQSDK::GetNextUrl(const std::string& h5AdScene) const {
  return WaterfallH5Manager::Instance().PeekH5Url(h5AdScene);
}

void VOQSDK::AddNotify(const std::string& uniqueId, float delay, const std::string& title,
                       const std::string& body, const std::string& data) const {
  // Without the service the notification is dropped and the caller is not told, as there is no
  // callback to carry a failure.
  if (HttpYnd* service = HttpYnd::Instance())
    service->AddNotification(uniqueId, delay, title, body, data, nullptr);
}

void VOQSDK::RemoteNotify(const std::string& uinqueId) const {
  if (HttpYnd* service = HttpYnd::Instance()) service->RemoveNotification(uinqueId, nullptr);
}

void VOQSDK::Track(std::string_view eventName, const TrackArgs& args) const {
  Analytics::Track(eventName, args);
}

void VOQSDK::TrackImmediately(std::string_view eventName, const TrackArgs& args) const {
  Analytics::TrackImmediately(eventName, args);
}

void VOQSDK::AFTrack(std::string_view eventName, const StringMap& eventMap) const {
  Analytics::AFTrack(eventName, eventMap);
}

void VOQSDK::UpdateStrategyID(std::string_view StrategyID) const {
  Analytics::UpdateStrategyID(StrategyID);
}

void VOQSDK::FetchGameConfig(const std::string& bizCodes,
                             OnGameConfigCompleted completeAction) const {
  // The failure answer carries an empty result, so the callback has to look at the flag first to
  // tell it from a fetch that found nothing.
  if (HttpGame* service = HttpGame::Instance())
    service->FetchConfig(bizCodes, std::move(completeAction));
  else if (completeAction)
    completeAction(false, {});
}

void VOQSDK::FetchOrbConfig(const std::string& bizCodes, OnStrategyCompleted completeAction) const {
  if (HttpStrategy* service = HttpStrategy::Instance())
    service->Fetch(bizCodes, std::move(completeAction));
  else if (completeAction)
    completeAction(false, {});
}

// The failure answer passes a null record pointer, so the callback must test the flag before it
// reads the records.
void VOQSDK::GetWithdrawRecord(HttpYnd::OnWithdrawRecords act) {
  if (HttpYnd* service = HttpYnd::Instance())
    service->GetWithdrawRecord(std::move(act));
  else if (act)
    act(false, nullptr);
}

void VOQSDK::RequestMicroWithdraw(int assetsType, const std::string& paymentType,
                                  const std::string& account, const std::string& name,
                                  double amount, std::function<void(bool)> act,
                                  const std::string& disanfangzhanghuleixing,
                                  const std::string& gerenshibiehao) {
  // The callback is moved only in the branch that has a service, so it is still whole when the
  // other branch calls it.
  if (HttpYnd* service = HttpYnd::Instance())
    service->RequestMicroWithdraw(assetsType, paymentType, account, name, amount, std::move(act),
                                  disanfangzhanghuleixing, gerenshibiehao);
  else if (act)
    act(false);
}

void VOQSDK::SendPayout(const WithdrawRequest& request, const std::string& requestId,
                        HttpYnd::OnPayoutAnswer done) {
  if (HttpYnd* service = HttpYnd::Instance())
    service->SendPayout(request, requestId, std::move(done));
  else if (done)
    done({});
}

int VOQSDK::GetIntConfig(std::string_view moduleName, std::string_view configName,
                         int defaultValue) const {
  return NetConfigMgr::GetConfigValue<int>(moduleName, configName, defaultValue);
}

double VOQSDK::GetDoubleConfig(std::string_view moduleName, std::string_view configName,
                               double defaultValue) const {
  return NetConfigMgr::GetConfigValue<double>(moduleName, configName, defaultValue);
}

std::string VOQSDK::GetStringConfig(std::string_view moduleName, std::string_view configName,
                                    std::string defaultValue) const {
  return NetConfigMgr::GetConfigValue<std::string>(moduleName, configName, std::move(defaultValue));
}

// A missing module or key reads as 0 and so gives false; a stored 2 gives false as well.
bool VOQSDK::GetBoolConfig(std::string_view moduleName, std::string_view configName) const {
  return NetConfigMgr::GetConfigValue<int>(moduleName, configName, 0) == 1;
}

// Only nullopt gives the default. Any text the keeper returns, even an empty one, is passed on as
// it is.
std::string VOQSDK::GetExtraJson(std::string_view moduleName, std::string defaultValue) const {
  return NetConfigMgr::GetModuleJson(moduleName).value_or(std::move(defaultValue));
}

}  // namespace VOQ
