#include "game/screens/claim_flow.h"

#include <string>
#include <utility>

#include "game/play/game_ads.h"
#include "game/screens/claim_pattern.h"
#include "game/screens/popup_parts.h"
#include "game/ui/view.h"

namespace game {

bool ClaimFlow::Open(GGView& view, const ClaimPattern::FreeCounter& counter, int videoFree,
                     engine::GameObject* adIcon, engine::ui::Button* closeButton) {
  // The free claim is spent when the popup opens, whatever the player then chooses.
  const bool needsVideo = !ClaimPattern::TakeFreeClaim(counter, videoFree);
  PopupParts::SetActive(adIcon, needsVideo);
  PopupParts::SetActive(closeButton, false);
  if (needsVideo) {
    view.InvokeDelay(ClaimPattern::kCloseButtonDelaySeconds, [this, closeButton] {
      if (!IsSettled()) PopupParts::SetActive(closeButton, true);
    });
  }
  return needsVideo;
}

void ClaimFlow::Settle(const std::weak_ptr<State>& state, const Action& settle) {
  const std::shared_ptr<State> alive = state.lock();
  if (!alive || alive->phase == Phase::Settled) return;
  alive->phase = Phase::Settled;
  if (settle) settle();
}

bool ClaimFlow::Claim(bool needsVideo, std::string_view placement, Action settle,
                      Action onRefused) {
  if (!IsOpen()) return false;
  if (!needsVideo) {
    Settle(state_, settle);
    return true;
  }
  state_->phase = Phase::WatchingVideo;
  const std::weak_ptr<State> weak = state_;
  GameAds::PlayVideo(
      std::string(placement),
      [weak, settle = std::move(settle)] {
        const std::shared_ptr<State> alive = weak.lock();
        if (alive && alive->phase == Phase::WatchingVideo) Settle(weak, settle);
      },
      [weak, onRefused = std::move(onRefused)] {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive || alive->phase != Phase::WatchingVideo) return;
        alive->phase = Phase::Open;
        if (onRefused) onRefused();
        ClaimPattern::ToastLoadAdFail();
      });
  return true;
}

bool ClaimFlow::Close(bool mayShowInterstitial, std::string_view placement, Action settle) {
  if (!IsOpen()) return false;
  // Asking the gate spends one of its free passes, so it is asked only when an ad may follow.
  if (!mayShowInterstitial || !GameAds::CanShowInterstitial()) {
    Settle(state_, settle);
    return true;
  }
  // Taps are refused from here on; the interstitial's end (hidden or failed) settles.
  state_->phase = Phase::ShowingInterstitial;
  const std::weak_ptr<State> weak = state_;
  const Action done = [weak, settle = std::move(settle)] { Settle(weak, settle); };
  GameAds::PlayInterstitial(std::string(placement), done, done);
  return true;
}

}  // namespace game
