#include "sdk/webads/waterfall_h5_manager.h"

#include <memory>
#include <utility>

#include "engine/log/log.h"
#include "sdk/ads/ad.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/events.h"
#include "sdk/core/voq_sdk.h"
#include "sdk/core/voq_sdk_mgr.h"
#include "sdk/webads/h5_ad_interaction_listener.h"
#include "sdk/webads/waterfall_h5_helper.h"
#include "sdk/webads/web_ad_environment.h"
#include "sdk/webads/zw_h5_controller.h"

namespace VOQ {
namespace {

std::unique_ptr<WaterfallH5Manager>& Stored() {
  static std::unique_ptr<WaterfallH5Manager> instance;
  return instance;
}

void Call(const std::function<void()>& action) {
  if (action) action();
}

constexpr int kMillisecondsPerSecond = 1000;

}  // namespace

WaterfallH5Manager& WaterfallH5Manager::Instance() {
  std::unique_ptr<WaterfallH5Manager>& instance = Stored();
  if (!instance) {
    instance.reset(new WaterfallH5Manager());
    instance->InitH5Waterfall();
  }
  return *instance;
}

void WaterfallH5Manager::Reset() {
  Stored().reset();
}

void WaterfallH5Manager::InitH5Waterfall() {
  Zw::ZwH5Controller::Instance();
  engine::LogInfo("web ads: starting the waterfall");
  if (!LoadH5WaterfallConfig() || !SelectH5Texts()) {
    engine::LogError("web ads: the waterfall cannot start; no web-ad page will open");
    return;
  }
  isReady_ = true;
  engine::LogInfo("web ads: the waterfall is ready");
}

bool WaterfallH5Manager::LoadH5WaterfallConfig() {
  engine::LogInfo("web ads: reading module " + std::string(kConfigModule));
  const std::string text = VOQSDK::Instance().GetExtraJson(kConfigModule);
  if (text.empty()) {
    engine::LogError("web ads: module " + std::string(kConfigModule) + " holds no configuration");
    return false;
  }
  waterfallConfig_ = WaterfallH5Config::Parse(text);
  if (!waterfallConfig_) return false;
  engine::LogBulk(engine::LogLevel::Info, "web ads: configuration " + text);
  return true;
}

bool WaterfallH5Manager::SelectH5Texts() {
  const std::vector<H5TxtConfig>& texts = waterfallConfig_->txt;
  if (texts.empty()) {
    engine::LogError("web ads: the configuration has no page texts");
    return false;
  }
  const std::string language = WaterFallH5Helper::GetDeviceLanguage();
  engine::LogInfo("web ads: device language " + language);
  for (const H5TxtConfig& entry : texts) {
    if (!entry.Serves(language)) continue;
    pageTexts_ = entry;
    return true;
  }
  const std::string country = WebAdEnvironment::Current().Country();
  engine::LogInfo("web ads: no page texts for the language, trying country " + country);
  for (const H5TxtConfig& entry : texts) {
    if (!entry.Serves(country)) continue;
    pageTexts_ = entry;
    return true;
  }
  pageTexts_ = texts.front();
  return true;
}

void WaterfallH5Manager::ShowH5Ad(const std::string& scene, float rewardAmount, CloseCallback close,
                                  RewardCallback reward) {
  auto interaction = std::make_shared<Zw::ZwH5AdInteraction>();
  interaction->onPageClose = [close, reward](bool isReward, bool isDouble) {
    Events::OnAdShow(false);
    if (!isReward) {
      Call(close);
    } else if (reward) {
      reward(isDouble);
    }
  };
  const Outcome outcome{close, [reward] {
                          if (reward) reward(true);
                        }};
  OpenPage(scene, rewardAmount, outcome, std::move(interaction), {});
}

void WaterfallH5Manager::ShowH5AdWithInteraction(
    const std::string& scene, float rewardAmount,
    std::shared_ptr<Zw::ZwH5AdInteraction> adInteraction) {
  auto end = [adInteraction](bool isReward, bool isDouble) {
    if (adInteraction && adInteraction->onPageClose) adInteraction->onPageClose(isReward, isDouble);
  };
  const Outcome outcome{[end] { end(false, false); }, [end] { end(true, true); }};
  OpenPage(scene, rewardAmount, outcome, std::move(adInteraction), [] { Events::OnAdShow(false); });
}

const H5UrlConfig* WaterfallH5Manager::PeekH5Url(const std::string& scene) const {
  // A manager that opens nothing names no next page.
  if (!isReady_) return nullptr;
  return WaterFallH5Helper::SelectH5Url(*waterfallConfig_, scene, true);
}

void WaterfallH5Manager::OpenPage(const std::string& scene, float rewardAmount,
                                  const Outcome& outcome,
                                  std::shared_ptr<Zw::ZwH5AdInteraction> interaction,
                                  std::function<void()> afterClose) {
  if (!isReady_) {
    engine::LogError("web ads: not ready, scene " + scene + " opens nothing");
    Call(outcome.failed);
    return;
  }
  const H5UrlConfig* page = WaterFallH5Helper::SelectH5Url(*waterfallConfig_, scene, false);
  if (!page) {
    engine::LogInfo("web ads: no page for scene " + scene + ", falling back");
    FallBack(scene, outcome);
    return;
  }
  const AdScene* adScene = WaterFallH5Helper::FindH5Scene(*waterfallConfig_, scene);
  engine::LogInfo("web ads: page " + nlohmann::json(*page).dump());
  const Zw::ZwH5Bean bean = MakeBean(*page, adScene, rewardAmount);
  WaterFallH5Helper::AddH5UrlTodayShow(page->id);
  WaterFallH5Helper::AddH5UrlTotalShow(page->id);
  if (VOQSDKMgr::onEditorPath()) {
    Call(outcome.rewarded);
    return;
  }
  AddSceneH5Show(scene);
  Analytics::Track(H5AnalyticsTrackDef::h5ad_open,
                   H5AdInteractionListener::PagePairs(scene, *page));
  Events::OnAdShow(true);
  auto listener = std::make_shared<H5AdInteractionListener>(scene, *page, std::move(interaction),
                                                            std::move(afterClose));
  Zw::ZwH5Controller::Instance().OpenH5Url(bean, std::move(listener));
}

void WaterfallH5Manager::FallBack(const std::string& scene, const Outcome& outcome) const {
  const AdScene* adScene = WaterFallH5Helper::FindH5Scene(*waterfallConfig_, scene);
  const int kind = adScene ? adScene->showAdType : AdScene::kFallbackInterstitial;
  if (kind == AdScene::kFallbackVideo) {
    Ad::ShowVideo(scene, outcome.rewarded, outcome.failed);
  } else if (kind == AdScene::kFallbackInterstitial) {
    Ad::ShowInterstitial(scene, outcome.rewarded, outcome.failed);
  } else {
    // A scene that shows nothing in place of a page still tells its caller that nothing showed.
    engine::LogInfo("web ads: scene " + scene + " has no fallback");
    Call(outcome.failed);
  }
}

Zw::ZwH5Bean WaterfallH5Manager::MakeBean(const H5UrlConfig& page, const AdScene* scene,
                                          float rewardAmount) const {
  Zw::ZwH5Bean bean;
  bean.webUrl = page.url;
  bean.h5Title = pageTexts_.h5Title;
  bean.stayTitle = pageTexts_.stayTitle;
  bean.stayContent = pageTexts_.stayContent;
  bean.stayBtnContent = pageTexts_.stayBtnContent;
  bean.doubleTitle = pageTexts_.doubleTitle;
  bean.doubleContent = pageTexts_.doubleContent;
  bean.doubleGiveUpText = pageTexts_.doubleGiveUpText;
  bean.doubleGoText = pageTexts_.doubleGoText;
  bean.rewardTime = int64_t{page.rewardTime} * kMillisecondsPerSecond;
  bean.showDoubleDialog = page.showDoubleDialog;
  bean.doubleRate = page.doubleRate;
  bean.friendlyName = page.friendlyName;
  bean.reward = rewardAmount;
  bean.gaId = WebAdEnvironment::Current().AdvertisingId();
  bean.showCloseBtnTime = int64_t{page.showCloseBtnTime} * kMillisecondsPerSecond;
  bean.doubleRewardTime = int64_t{page.doubleRewardTime} * kMillisecondsPerSecond;
  bean.rewardType = scene ? scene->rewardType : 0;
  return bean;
}

}  // namespace VOQ
