/*
 * Offers a rolled cash reward that the player claims, through a video when one is needed, or gives
 * up by closing. Init counts the showing, rolls the amount and opens the claim flow, which both
 * button handlers check before they act. The flow then decides when the callbacks run: a
 * successful claim pays and leaves, a failed one brings the claim button back, and closing leaves
 * without paying.
 */
#include "game/screens/voq_collect_cash_chess_view.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/play/game_ads.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/money_format.h"
#include "game/screens/cash_payment.h"
#include "game/screens/claim_pattern.h"
#include "game/screens/popup_parts.h"
#include "game/screens/screen_labels.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

constexpr int kCash = 0;

// Read at the time of each event, so the count must already include this showing when it is first
// tracked.
VOQ::TrackArgs ShownCount() {
  return {"result", GameData::GetCashChessCount()};
}

}  // namespace

void VOQCollectCashChessView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                                   ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("bonusShow1");
  // Raised before the show event is sent: with 4 stored, this popup reports 5.
  GameData::SetCashChessCount(GameData::GetCashChessCount() + 1);
  VOQ::Analytics::Track("game_dollar_show", ShownCount());

  if (PrefabBinder* binder = Binder()) {
    claimButton_ = binder->SetButton("Button_Claim", [this] { OnClaimClicked(); });
    closeButton_ = binder->SetButton("Button_Close", [this] { OnCloseClicked(); });
    adIcon_ = binder->GetObj<engine::GameObject>("GameObj_Image_AdIcon");
    animator_ = binder->GetObj<engine::Animator>("Animator_CollectCoinView");
    // Hooked before any button can start the closing animation, because Leave relies on this event
    // to close the view when there is an animator.
    PopupParts::CloseOnAnimationEnd(animator_, *this);
  }
  // Without a reward section config_ keeps the values it already has, and the roll below uses
  // those.
  if (const GameRewardConfig* reward = GameConfigSections::reward()) config_ = reward->cashChess;
  // Rolled once and stored, so the amount shown is the amount Pay hands out.
  reward_ = config_.Roll();
  if (PrefabBinder* binder = Binder())
    binder->SetText("TMP_Reward", MoneyFormat::FormatWithIcon(reward_, kCash));

  needsVideo_ =
      flow_.Open(*this, {&GameData::GetCashChessAdVideoFree, &GameData::SetCashChessAdVideoFree},
                 config_.videoFree, adIcon_, closeButton_);
}

void VOQCollectCashChessView::OnClaimClicked() {
  if (!flow_.IsOpen()) return;
  engine::SharedAudio().PlaySound("click");
  VOQ::Analytics::Track("game_dollar_adclick", ShownCount());
  // Hidden while the claim is under way so it cannot be tapped twice; the failure callback shows
  // it again.
  PopupParts::SetActive(claimButton_, false);
  flow_.Claim(
      needsVideo_, GameAds::kDollorVideo,
      [this] {
        Pay();
        Leave();
      },
      [this] { PopupParts::SetActive(claimButton_, true); });
}

void VOQCollectCashChessView::OnCloseClicked() {
  if (!flow_.IsOpen()) return;
  engine::SharedAudio().PlaySound("clickClose");
  VOQ::Analytics::Track("game_dollar_close", ShownCount());
  PopupParts::SetActive(closeButton_, false);
  // Closing has been chosen, so the claim button stays visible but no longer reacts while the flow
  // finishes.
  if (claimButton_) claimButton_->SetInteractable(false);
  // Closing forfeits the reward, whatever the interstitial does.
  flow_.Close(config_.insSwitch, GameAds::kDollorIns, [this] { Leave(); });
}

void VOQCollectCashChessView::Pay() const {
  PayCashWithCoinFly(world(), CoinFlyLevel::Level1, reward_);
}

void VOQCollectCashChessView::Leave() {
  PopupParts::PlayClose(animator_, *this);
}

}  // namespace game
