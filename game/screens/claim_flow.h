#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "game/screens/claim_pattern.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

class GGView;

// The taps a reward popup answers, settled once. A claim either settles at once or waits for a
// rewarded video; a close either settles at once or after an interstitial. From the moment a
// claim or a close has started no other tap of the popup does anything, so no button can pay a
// second time or open a second ad; only a failed video opens the popup to taps again (after
// handing the claim back with the "Script/Toast/LoadAdFail" toast).
//
// Ad answers reach the flow through a weak reference: one that arrives after the popup went
// (with its flow) does nothing.
class ClaimFlow {
 public:
  using Action = std::function<void()>;

  // Sets a popup up as it opens: spends one of its free claims (`counter` against `videoFree`)
  // or else asks for a video, shown by the ad icon; the close button appears only after
  // ClaimPattern::kCloseButtonDelaySeconds and only when videos are needed, unless the popup
  // settled meanwhile. Answers whether a claim needs a video.
  bool Open(GGView& view, const ClaimPattern::FreeCounter& counter, int videoFree,
            engine::GameObject* adIcon, engine::ui::Button* closeButton);

  // No claim or close has started, or the last video failed.
  bool IsOpen() const { return state_->phase == Phase::Open; }
  // A claim or close has settled: the popup is on its way out.
  bool IsSettled() const { return state_->phase == Phase::Settled; }

  // A claim: `settle` runs at once when no video is needed, else once the rewarded video of
  // `placement` rewards. A failed video runs `onRefused` and shows the toast. False (nothing
  // done) when the popup takes no taps now.
  bool Claim(bool needsVideo, std::string_view placement, Action settle, Action onRefused);
  // A close: when `mayShowInterstitial` and the interstitial gate passes, `settle` runs once the
  // interstitial of `placement` has hidden or failed; otherwise at once. False (nothing done) when
  // the popup takes no taps now.
  bool Close(bool mayShowInterstitial, std::string_view placement, Action settle);

 private:
  enum class Phase { Open, WatchingVideo, ShowingInterstitial, Settled };
  struct State {
    Phase phase = Phase::Open;
  };

  static void Settle(const std::weak_ptr<State>& state, const Action& settle);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
