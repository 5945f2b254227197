#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/webads/waterfall_h5_config.h"
#include "sdk/webads/zw_h5_ad_interaction.h"
#include "sdk/webads/zw_h5_bean.h"

namespace VOQ {

// Opens web-ad pages. For an ad scene it takes the scene's next eligible page of the waterfall,
// builds the page's display options with the texts of the device's language, counts and reports
// the opening, tells the SDK that an ad covers the game and hands the page to the web-view
// bridge. With no eligible page it falls back to the scene's rewarded video or interstitial.
// Every request ends with one of the caller's callbacks, also when nothing can be shown.
// Main thread.
class WaterfallH5Manager {
 public:
  using CloseCallback = std::function<void()>;
  using RewardCallback = std::function<void(bool isDouble)>;

  // The remote module whose extra JSON is the waterfall configuration.
  static constexpr std::string_view kConfigModule = "h5Waterfall";
  // Preference keys of the opening count and the per-scene counts (a JSON object).
  static constexpr std::string_view kOpenCountKey = "VOQ_H5OpenCount";
  static constexpr std::string_view kSceneCountsKey = "VOQ_H5SceneShowCounts";

  // Created and initialised from the remote configuration on first use; kept for the process.
  static WaterfallH5Manager& Instance();

  // Opens the scene's next page; `reward(isDouble)` when it ends with a reward, `close()`
  // otherwise. Either may be empty.
  void ShowH5Ad(const std::string& scene, float rewardAmount, CloseCallback close,
                RewardCallback reward);
  // The same, reporting every page event to the caller's holder (may be null).
  void ShowH5AdWithInteraction(const std::string& scene, float rewardAmount,
                               std::shared_ptr<Zw::ZwH5AdInteraction> adInteraction);
  // The page the scene's next opening would take, without moving on; null for none.
  const H5UrlConfig* PeekH5Url(const std::string& scene) const;

  bool isReady() const { return isReady_; }
  const std::optional<WaterfallH5Config>& waterfallConfig() const { return waterfallConfig_; }
  const H5TxtConfig& pageTexts() const { return pageTexts_; }

  // Every page opening since installation.
  static int GetH5OpenCount();
  static void SetH5OpenCount(int count);
  // The pages opened per scene since installation; a missing or unreadable text gives an empty
  // map.
  static std::map<std::string, int> GetSceneH5Counts();
  static void SaveSceneH5Counts(const std::map<std::string, int>& counts);
  static void AddSceneH5Show(std::string_view scene);
  static int GetSceneH5ShowCount(std::string_view scene);

  // Forgets the instance (a new process); the next Instance() reads the configuration again.
  static void Reset();

 private:
  // How a request ends when no page opens, and the page's end when one does.
  struct Outcome {
    std::function<void()> failed;
    std::function<void()> rewarded;
  };

  WaterfallH5Manager() = default;
  void InitH5Waterfall();
  bool LoadH5WaterfallConfig();
  bool SelectH5Texts();

  // The common road of both requests. With no page the outcome comes from the fallback (or at
  // once, when not ready). `afterClose` ends the page for the SDK once the listener has told the
  // caller.
  void OpenPage(const std::string& scene, float rewardAmount, const Outcome& outcome,
                std::shared_ptr<Zw::ZwH5AdInteraction> interaction,
                std::function<void()> afterClose);
  void FallBack(const std::string& scene, const Outcome& outcome) const;
  Zw::ZwH5Bean MakeBean(const H5UrlConfig& page, const AdScene* scene, float rewardAmount) const;

  std::optional<WaterfallH5Config> waterfallConfig_;
  H5TxtConfig pageTexts_;
  bool isReady_ = false;
};

}  // namespace VOQ
