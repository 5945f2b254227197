/*
 * Gates, requests and counts full-screen ads, with every lasting value kept in GameData. The
 * ad-shown event stamps the last ad time, CanShowInterstitial compares that stamp with the
 * cool-down, and each play request wraps its callbacks in a shared Settlement before handing them
 * to the ad facade. PlayInterstitial does not consult the gate itself, so a caller that wants
 * pacing has to ask first.
 */
#include "game/play/game_ads.h"

#include <chrono>
#include <memory>
#include <utility>

#include "engine/log/log.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "sdk/ads/ad.h"
#include "sdk/core/events.h"
#include "sdk/net/server_time_mgr.h"

namespace game {
namespace {

// "LastPlayAdTime" reads as this when no full-screen ad was ever noted (or its entry is damaged).
constexpr GameData::DateTime kNeverShown{};

GameData::DateTime ServerNow() {
  return std::chrono::time_point_cast<GameData::DateTime::duration>(
      VOQ::ServerTimeMgr::GetRealDateTime());
}

// Looked up on each call, so reloaded configuration values apply from the next question on.
InterstitialControl Pacing() {
  const GameRewardConfig* reward = GameConfigSections::reward();
  return reward ? reward->insAdControl : InterstitialControl{};
}

void CountInterstitial() {
  GameData::SetTotalAdCount(GameData::GetTotalAdCount() + 1);
  GameData::SetInsAdCount(GameData::GetInsAdCount() + 1);
  GameData::SetTodayInsAdCount(GameData::GetTodayInsAdCount() + 1);
}

void CountVideo() {
  GameData::SetTotalAdCount(GameData::GetTotalAdCount() + 1);
  GameData::SetVideoAdCount(GameData::GetVideoAdCount() + 1);
  GameData::SetTodayVideoAdCount(GameData::GetTodayVideoAdCount() + 1);
}

// The two outcomes of one request, of which only the first to arrive runs.
struct Settlement {
  GameAds::Callback onDone;
  GameAds::Callback onFailed;
  // Run on the done path alone; a failed request leaves the counters as they were.
  void (*count)();
  bool settled = false;
};

// The done and failure callbacks share one Settlement, which lives as long as either of them is
// held.
GameAds::Callback DoneOf(const std::shared_ptr<Settlement>& settlement) {
  return [settlement] {
    if (settlement->settled) return;
    // Set before the callback runs, so an outcome that arrives from inside it is already dropped.
    settlement->settled = true;
    if (settlement->onDone) settlement->onDone();
    // Counted after onDone, which therefore still reads the totals without this ad.
    settlement->count();
  };
}

GameAds::Callback FailureOf(const std::shared_ptr<Settlement>& settlement) {
  return [settlement] {
    if (settlement->settled) return;
    settlement->settled = true;
    if (settlement->onFailed) settlement->onFailed();
  };
}

}  // namespace

void GameAds::InitAdPacing() {
  VOQ::Events::onAdShowEvent.Add(&GameAds::OnAdShow);
}

void GameAds::OnAdShow(bool shown) {
  if (shown) GameData::SetLastPlayAdTime(ServerNow());
}

bool GameAds::CanShowInterstitial() {
  const InterstitialControl pacing = Pacing();
  const int freePassesUsed = GameData::GetAdInsFree();
  // With freeTime 2 and nothing used, two calls store 1 and 2 and answer false; the third goes on
  // to the cool-down.
  if (freePassesUsed < pacing.freeTime) {
    GameData::SetAdInsFree(freePassesUsed + 1);
    return false;
  }
  const GameData::DateTime last = GameData::GetLastPlayAdTime();
  if (last == kNeverShown) return true;
  return ServerNow() - last > std::chrono::seconds(pacing.coolDown);
}

void GameAds::PlayInterstitial(const std::string& placement, Callback onHidden, Callback onFailed) {
  engine::LogInfo("展示插屏..." + placement);
  auto settlement = std::make_shared<Settlement>(
      Settlement{std::move(onHidden), std::move(onFailed), &CountInterstitial});
  VOQ::Ad::ShowInterstitial(placement, DoneOf(settlement), FailureOf(settlement));
}

void GameAds::PlayVideo(const std::string& placement, Callback onRewarded, Callback onFailed) {
  engine::LogInfo("展示视频..." + placement);
  auto settlement = std::make_shared<Settlement>(
      Settlement{std::move(onRewarded), std::move(onFailed), &CountVideo});
  VOQ::Ad::ShowVideo(placement, DoneOf(settlement), FailureOf(settlement));
}

}  // namespace game
