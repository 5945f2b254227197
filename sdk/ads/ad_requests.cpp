/*
 * Serves ad requests by choosing an adapter and turning its callbacks into the caller's two
 * actions. Outside the editor, a Show method draws a new request id into code_, then SelectOf
 * compares the adapters within a format; the two Bidding methods go on to compare the formats'
 * winners. There, a format standing in for another is limited by a day counter in the player
 * preferences. ShowRewardedWithFallback, shared by both rewarded requests, turns to an
 * interstitial when the rewarded show fails. Selection can also change the format's current
 * adapter, which RewardVideo, Interstitial and OpenAd hand out.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/prefs/prefs.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

constexpr std::string_view kFormatBiddingLabel = "format_bidding";
constexpr std::string_view kCrossFormatLabel = "cross_format_bidding";
constexpr std::string_view kBidLabel = "bid";
constexpr std::string_view kRewardedLabel = "rewarded";
constexpr std::string_view kInterstitialLabel = "interstitial";
constexpr std::string_view kOpenLabel = "app_open";

// Callers may leave an action empty, and calling an empty std::function throws.
void Run(const Ad::Action& action) {
  if (action) action();
}

// The per-format selection shared by the three formats: the only adapter as it is, or the first
// strictly highest bidder of several (reported, and remembered as the format's current adapter).
template <class Adapter, class List>
Adapter* SelectOf(const List& list, const std::string& scene, const char* format, Adapter*& current,
                  std::vector<AdBid>& bids) {
  VOQLog::Log(std::string("ads: ") + format + " adapters " + std::to_string(list.size()));
  if (list.empty()) return nullptr;
  // A lone adapter is returned without asking its price, so no bid is recorded and `current` keeps
  // the value it had.
  if (list.size() == 1) return list.front().get();
  Adapter* best = list.front().get();
  double bestPrice = best->GetPrice(scene);
  bids.push_back({best->GetLoadedNetwork(), bestPrice, std::string(kBidLabel)});
  for (size_t i = 1; i < list.size(); ++i) {
    Adapter* candidate = list[i].get();
    const double price = candidate->GetPrice(scene);
    bids.push_back({candidate->GetLoadedNetwork(), price, std::string(kBidLabel)});
    // Strictly greater, so the earlier adapter in the list wins a tie: prices 2, 3, 3 choose the
    // second.
    if (price > bestPrice) {
      best = candidate;
      bestPrice = price;
    }
  }
  VOQLog::Log(std::string("ads: ") + format + " best price " + std::to_string(bestPrice) +
              " from unit " + best->GetAdInfo().adUnitId);
  // `current` refers to the format's static member, so the choice outlasts this request. It is a
  // plain pointer that owns nothing: the list must keep the adapter alive while it is set.
  current = best;
  return best;
}

bool InEditor() {
  return AdEnvironment::Current().inEditor;
}

// Today's count of a day counter stored as "<date>|<count>"; a counter of another day is reset.
int TodayCount(std::string_view key) {
  engine::Prefs& prefs = engine::PlayerPrefs();
  const std::string today = AdEnvironment::Current().Today();
  const std::string stored = prefs.GetString(key, "");
  const size_t bar = stored.find('|');
  // With today as "2024-05-01 00:00:00", a stored "2024-05-01 00:00:00|3" gives 3. An absent
  // counter, another date or a count that cannot be read falls through to the reset below.
  if (bar != std::string::npos && stored.substr(0, bar) == today) {
    try {
      return std::stoi(stored.substr(bar + 1));
    } catch (const std::exception&) {
      VOQLog::LogError("ads: unreadable day counter " + std::string(key));
    }
  }
  prefs.SetString(key, today + "|0");
  return 0;
}

// With a cap of 3, counts 0 to 2 allow one more and 3 refuses; a cap of 0 refuses every
// replacement. Asking does not raise the count, though TodayCount may store a fresh zero for the
// day.
bool MayReplace(std::string_view key, int cap) {
  const int count = TodayCount(key);
  const bool allowed = count < cap;
  VOQLog::Log("ads: " + std::string(key) + " " + std::to_string(count) + " of " +
              std::to_string(cap) + (allowed ? ", allowed" : ", refused"));
  return allowed;
}

// Going through TodayCount drops a count left from another day: yesterday's 7 becomes today's 1,
// not 8.
void CountReplacement(std::string_view key) {
  const int count = TodayCount(key);
  engine::PlayerPrefs().SetString(
      key, AdEnvironment::Current().Today() + "|" + std::to_string(count + 1));
}

}  // namespace

void Ad::ReportBidding(std::string_view label, const std::string& scene,
                       const std::vector<AdBid>& bids) {
  SdkPlatform::Current().adReports->OnBidding(scene, label, code_, bids);
}

iRewarVideoAd* Ad::SelectRewardedAdapter(const std::string& scene) {
  std::vector<AdBid> bids;
  iRewarVideoAd* chosen = SelectOf(rewarded_, scene, "rewarded", currentRewarded_, bids);
  // Bids stay empty with no adapter or just one, so bidding within a format is reported from two
  // adapters up.
  if (!bids.empty()) ReportBidding(kFormatBiddingLabel, scene, bids);
  return chosen;
}

iInterstitialAd* Ad::SelectInterstitialAdapter(const std::string& scene) {
  std::vector<AdBid> bids;
  iInterstitialAd* chosen =
      SelectOf(interstitials_, scene, "interstitial", currentInterstitial_, bids);
  if (!bids.empty()) ReportBidding(kFormatBiddingLabel, scene, bids);
  return chosen;
}

iOpenAd* Ad::SelectOpenAdapter(const std::string& scene) {
  std::vector<AdBid> bids;
  iOpenAd* chosen = SelectOf(opens_, scene, "app-open", currentOpen_, bids);
  if (!bids.empty()) ReportBidding(kFormatBiddingLabel, scene, bids);
  return chosen;
}

iRewarVideoAd* Ad::RewardVideo() {
  if (!currentRewarded_) VOQLog::LogError("ads: no rewarded adapter");
  return currentRewarded_;
}

iInterstitialAd* Ad::Interstitial() {
  if (!currentInterstitial_) VOQLog::LogError("ads: no interstitial adapter");
  return currentInterstitial_;
}

iOpenAd* Ad::OpenAd() {
  if (!currentOpen_) VOQLog::LogError("ads: no app-open adapter");
  return currentOpen_;
}

iBannerAds* Ad::Banner() {
  if (!banner_) VOQLog::LogError("ads: no banner adapter");
  return banner_.get();
}

// With several adapters this is a full bidding for an empty placement: it can change the current
// adapter, and it reports the offers under the code_ of the last request. The two checks below
// work the same way.
bool Ad::IsVideoAvailable() {
  const iRewarVideoAd* adapter = SelectRewardedAdapter({});
  return adapter && adapter->IsReady();
}

bool Ad::IsInterstitialAvailable() {
  const iInterstitialAd* adapter = SelectInterstitialAdapter({});
  return adapter && adapter->IsReady();
}

bool Ad::IsOpenAdAvailable() {
  const iOpenAd* adapter = SelectOpenAdapter({});
  return adapter && adapter->IsReady();
}

bool Ad::CheckBackFromAndroidActivity() {
  // Without a current adapter in both formats the answer is false and neither is asked. Otherwise
  // the rewarded adapter is asked only when the interstitial one answers false.
  if (!currentInterstitial_ || !currentRewarded_) return false;
  return currentInterstitial_->ConsumeShowStarted() || currentRewarded_->ConsumeShowStarted();
}

void Ad::ShowRewardedWithFallback(iRewarVideoAd& adapter, const std::string& scene, Action onReward,
                                  Action onFail) {
  // The request's own record: once the reward is paid, a later failure is ignored.
  auto closed = std::make_shared<bool>(false);
  adapter.Show(
      scene,
      [closed, onReward](const std::string&) {
        *closed = true;
        Run(onReward);
      },
      [closed, scene, onReward, onFail](const std::string& argument) {
        // The ad did run and the user left it early, so the request ends as failed and no
        // interstitial follows.
        if (argument == kClosedEarlyMarker) {
          Run(onFail);
          return;
        }
        if (*closed) return;
        // Chosen only once the rewarded show has failed, so it reflects the adapters at that
        // moment. This path neither asks nor raises the day counter of interstitial replacements.
        iInterstitialAd* fallback = SelectInterstitialAdapter(scene);
        if (!fallback) {
          Run(onFail);
          return;
        }
        // Hiding the interstitial pays the reward, since it has no reward callback of its own. For
        // the placement "shop" it is shown as "shop_fallback"; if it fails too, the request ends
        // there.
        fallback->Show(
            scene + std::string(kFallbackSuffix), [onFail](const std::string&) { Run(onFail); },
            [onReward](const std::string&) { Run(onReward); });
      },
      nullptr);
}

void Ad::ShowVideo(const std::string& scene, Action onReward, Action onFail) {
  // Answers inside the caller's own call, before an id is drawn or an adapter is asked, so the
  // editor needs no adapters at all.
  if (InEditor()) {
    Run(onReward);
    return;
  }
  // Drawn before the selection because ReportBidding sends code_ with the offers; drawn later,
  // they would be filed under the previous request.
  code_ = Utils::getuuId();
  iRewarVideoAd* adapter = SelectRewardedAdapter(scene);
  if (!adapter) {
    VOQLog::LogError("ads: no rewarded adapter for " + scene);
    Run(onFail);
    return;
  }
  ShowRewardedWithFallback(*adapter, scene, std::move(onReward), std::move(onFail));
}

void Ad::ShowInterstitial(const std::string& scene, Action onHide, Action onFail) {
  if (InEditor()) {
    Run(onHide);
    return;
  }
  code_ = Utils::getuuId();
  iInterstitialAd* adapter = SelectInterstitialAdapter(scene);
  if (!adapter) {
    VOQLog::LogError("ads: no interstitial adapter for " + scene);
    Run(onFail);
    return;
  }
  // Failure comes first and hiding second. Both lambdas have the same signature, so swapping them
  // would still compile and would tell the caller the opposite of what happened.
  adapter->Show(
      scene, [onFail](const std::string&) { Run(onFail); },
      [onHide](const std::string&) { Run(onHide); });
}

void Ad::ShowOpenAd(const std::string& scene, Action onHide, Action onFail) {
  if (InEditor()) {
    Run(onHide);
    return;
  }
  code_ = Utils::getuuId();
  iOpenAd* adapter = SelectOpenAdapter(scene);
  if (!adapter) {
    VOQLog::LogError("ads: no app-open adapter for " + scene);
    Run(onFail);
    return;
  }
  adapter->Show(
      scene, [onFail](const std::string&) { Run(onFail); },
      [onHide](const std::string&) { Run(onHide); });
}

bool Ad::MayReplaceWithInterstitial() {
  return MayReplace(kInsReplaceKey, typeBidding_.maxInsReplace);
}

bool Ad::MayReplaceWithOpen() {
  return MayReplace(kOpenReplaceKey, typeBidding_.maxOpenReplace);
}

void Ad::CountInterstitialReplacement() {
  CountReplacement(kInsReplaceKey);
}

void Ad::CountOpenReplacement() {
  CountReplacement(kOpenReplaceKey);
}

void Ad::ShowVideoBidding(const std::string& scene, Action onReward, Action onFail) {
  if (InEditor()) {
    Run(onReward);
    return;
  }
  code_ = Utils::getuuId();
  iRewarVideoAd* r = SelectRewardedAdapter(scene);
  iInterstitialAd* i = SelectInterstitialAdapter(scene);
  iOpenAd* o = SelectOpenAdapter(scene);
  // An absent adapter enters as 0, and so does a replacement format that has reached its cap for
  // today. Rewarded is the requested format and has no cap.
  const double a = r ? r->GetPrice(scene) : 0;
  const double b = i && MayReplaceWithInterstitial() ? i->GetPrice(scene) : 0;
  const double c = o && MayReplaceWithOpen() ? o->GetPrice(scene) : 0;
  VOQLog::Log("ads: cross-format prices rewarded " + std::to_string(a) + ", interstitial " +
              std::to_string(b) + ", app-open " + std::to_string(c));
  // "Nothing to show" is no price above 0: a refused (-1) adapter must not cancel out a ready one.
  if (a <= 0 && b <= 0 && c <= 0) {
    VOQLog::LogError("ads: no full-screen ad is ready for " + scene);
    Run(onFail);
    return;
  }
  std::vector<AdBid> bids;
  // Every adapter present is listed, even one held at 0 by its cap, with the prices compared below
  // rather than newly asked ones.
  if (r) bids.push_back({r->GetLoadedNetwork(), a, std::string(kRewardedLabel)});
  if (i) bids.push_back({i->GetLoadedNetwork(), b, std::string(kInterstitialLabel)});
  if (o) bids.push_back({o->GetLoadedNetwork(), c, std::string(kOpenLabel)});
  ReportBidding(kCrossFormatLabel, scene, bids);

  // At least one price is above 0 here and an absent adapter counts as 0, so the winner exists and
  // can be dereferenced. Ties go to the later format: prices 2, 2, 1 pick the interstitial, and 3,
  // 1, 3 pick the app-open ad.
  if (a > b && a > c) {
    ShowRewardedWithFallback(*r, scene, std::move(onReward), std::move(onFail));
  } else if (b > c) {
    // Counted before the show starts, so a show that then fails has still used up one of today's
    // replacements.
    CountInterstitialReplacement();
    i->Show(
        scene + std::string(kInterstitialSuffix), [onFail](const std::string&) { Run(onFail); },
        [onReward](const std::string&) { Run(onReward); });
  } else if (o) {
    CountOpenReplacement();
    o->Show(
        scene + std::string(kOpenSuffix), [onFail](const std::string&) { Run(onFail); },
        [onReward](const std::string&) { Run(onReward); });
  } else {
    VOQLog::LogError("ads: the chosen app-open ad is absent for " + scene);
    Run(onFail);
  }
}

void Ad::ShowInterstitialBidding(const std::string& scene, Action onHide, Action onFail) {
  if (InEditor()) {
    Run(onHide);
    return;
  }
  code_ = Utils::getuuId();
  iInterstitialAd* i = SelectInterstitialAdapter(scene);
  iOpenAd* o = SelectOpenAdapter(scene);
  // The interstitial is the requested format here, so its replacement cap does not apply; only the
  // app-open ad is held to one.
  const double a = i ? i->GetPrice(scene) : 0;
  const double b = o && MayReplaceWithOpen() ? o->GetPrice(scene) : 0;
  VOQLog::Log("ads: interstitial or app-open prices " + std::to_string(a) + ", " +
              std::to_string(b));
  if (a <= 0 && b <= 0) {
    VOQLog::LogError("ads: no interstitial or app-open ad is ready for " + scene);
    Run(onFail);
    return;
  }
  std::vector<AdBid> bids;
  if (i) bids.push_back({i->GetLoadedNetwork(), a, std::string(kInterstitialLabel)});
  if (o) bids.push_back({o->GetLoadedNetwork(), b, std::string(kOpenLabel)});
  ReportBidding(kCrossFormatLabel, scene, bids);

  // An equal price goes to the app-open ad: 2 against 2 takes the second branch and uses up a
  // replacement. So does a refused interstitial at -1 against 0.5.
  if (a > b) {
    i->Show(
        scene, [onFail](const std::string&) { Run(onFail); },
        [onHide](const std::string&) { Run(onHide); });
  } else if (o) {
    CountOpenReplacement();
    o->Show(
        scene + std::string(kOpenSuffix), [onFail](const std::string&) { Run(onFail); },
        [onHide](const std::string&) { Run(onHide); });
  } else {
    VOQLog::LogError("ads: the chosen app-open ad is absent for " + scene);
    Run(onFail);
  }
}

}  // namespace VOQ
