/*
 * Offers the reward of a won level and leads on to the next level. Init binds the buttons, then
 * InitUI rolls reward_ once and opens flow_, which decides whether the claim needs a video. Claim
 * and close both go through flow_ and meet in Finish, with the configured multiple or with 1.
 * Finish pays and starts the closing animation, whose end leads to Close and the level load.
 */
#include "game/screens/voq_win_view.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/play/game_ads.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/money_format.h"
#include "game/screens/cash_payment.h"
#include "game/screens/claim_pattern.h"
#include "game/screens/popup_parts.h"
#include "game/screens/popup_text.h"
#include "game/screens/screen_labels.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

// Passed for both amounts, so the plain and the multiplied reward are formatted alike.
constexpr int kCash = 0;

}  // namespace

// Bind must run before InitUI, which hands adIcon_ and closeButton_ to flow_.Open.
void VOQWinView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                      ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("levelSuccess");
  Bind();
  InitUI();
}

void VOQWinView::Bind() {
  PrefabBinder* binder = Binder();
  if (!binder) return;
  claimButton_ = binder->SetButton("Button_Claim", [this] { OnClaimClicked(); });
  closeButton_ = binder->SetButton("Button_Close", [this] { OnCloseClicked(); });
  adIcon_ = binder->GetObj<engine::GameObject>("GameObject_Image_AdIcon");
  animator_ = binder->GetObj<engine::Animator>("Animator_WinView");
  PopupParts::CloseOnAnimationEnd(animator_, *this);
}

void VOQWinView::InitUI() {
  if (const GameRewardConfig* reward = GameConfigSections::reward()) config_ = reward->passLevel;
  reward_ = config_.Roll();
  multiple_ = config_.multiply;

  if (PrefabBinder* binder = Binder()) {
    binder->SetText("TMP_Reward", MoneyFormat::FormatWithIcon(reward_, kCash));
    binder->SetText("TMP_MulReward", MoneyFormat::FormatWithIcon(reward_ * multiple_, kCash));
    binder->SetText("TMP_Double", "X" + MultipleText(multiple_));
  }

  // The getter and setter give the flow access to the stored free-video state, which it weighs
  // against config_.videoFree. The result is passed back to flow_.Claim later.
  needsVideo_ = flow_.Open(*this, {&GameData::GetPassAdVideoFree, &GameData::SetPassAdVideoFree},
                           config_.videoFree, adIcon_, closeButton_);
}

void VOQWinView::OnClaimClicked() {
  if (!flow_.IsOpen()) return;
  engine::SharedAudio().PlaySound("click");
  VOQ::Analytics::Track("game_suc_adclick", {"level", GameData::GetLevel()});
  // Hidden before the flow starts, so that a failure reported during the call can still show the
  // button again.
  PopupParts::SetActive(claimButton_, false);
  flow_.Claim(
      needsVideo_, GameAds::kPassVideo, [this] { Finish(multiple_); },
      [this] { PopupParts::SetActive(claimButton_, true); });
}

// Pays the plain reward, a multiple of 1, once the flow has dealt with the interstitial.
void VOQWinView::OnCloseClicked() {
  if (!flow_.IsOpen()) return;
  engine::SharedAudio().PlaySound("clickClose");
  VOQ::Analytics::Track("game_suc_close", {"level", GameData::GetLevel()});
  PopupParts::SetActive(closeButton_, false);
  // The claim stays visible during the close, but can no longer be pressed.
  if (claimButton_) claimButton_->SetInteractable(false);
  flow_.Close(config_.insSwitch, GameAds::kPassIns, [this] { Finish(1); });
}

// The payment comes before the animation, so the cash does not depend on the animation reaching
// its end.
void VOQWinView::Finish(float multiple) {
  SettleReward(multiple);
  PopupParts::PlayClose(animator_, *this);
}

void VOQWinView::SettleReward(float multiple) {
  PayCashWithCoinFly(world(), CoinFlyLevel::Level3, reward_ * multiple);
}

// The IsOpen test stops a repeated call on a closed view from loading the level a second time.
// This is the view's own state, not that of flow_.
void VOQWinView::Close() {
  if (!IsOpen()) return;
  GGView::Close();
  if (GameScene* scene = GameScene::Instance()) scene->LoadLevel(true);
}

}  // namespace game
