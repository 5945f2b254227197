/*
 * Runs the chest reward popup from roll to payout. Init rolls the base reward, binds the layout,
 * fills the row of multiples and starts an endless swing whose updates rewrite the shown amount. A
 * claim or a close pauses that swing, goes through flow_ and ends in Finish, which pays and plays
 * the matching exit animation. The amount paid is reward_ times the multiple captured at the tap
 * for a claim, or times 1 for a close.
 */
#include "game/screens/voq_collect_chest_view.h"

#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/play/currency_manager.h"
#include "game/play/game_ads.h"
#include "game/play/game_config_sections.h"
#include "game/play/game_data.h"
#include "game/play/money_format.h"
#include "game/screens/cash_payment.h"
#include "game/screens/chest_pointer.h"
#include "game/screens/claim_pattern.h"
#include "game/screens/popup_parts.h"
#include "game/screens/popup_text.h"
#include "game/screens/screen_labels.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

constexpr int kCash = 0;
constexpr std::string_view kOpenChestTrigger = "openChest";

// The chest count as the argument shared by the show, claim and close events. Init raises the
// count before it tracks, so a stored 4 is reported as 5.
VOQ::TrackArgs ShownCount() {
  return {"result", GameData::GetChestChessCount()};
}

}  // namespace

void VOQCollectChestView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                               ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("bonusShow2");
  // Counted as shown at opening, whatever the player then chooses.
  GameData::SetChestChessCount(GameData::GetChestChessCount() + 1);
  VOQ::Analytics::Track("game_chest_show", ShownCount());

  // Without a reward section config_ keeps its default-constructed values, and the roll below uses
  // those.
  if (const GameRewardConfig* reward = GameConfigSections::reward()) config_ = reward->comboChest;
  reward_ = config_.Roll();
  multiples_ = config_.multipleValue;
  // Bind comes before flow_.Open, FillMultiples and StartPointer because they use the widgets it
  // finds.
  Bind();
  if (PrefabBinder* binder = Binder()) binder->SetText("TMP_Reward", MoneyNumberText(reward_));

  needsVideo_ = flow_.Open(*this, {&GameData::GetChestAdVideoFree, &GameData::SetChestAdVideoFree},
                           config_.videoFree, adIcon_, closeButton_);
  FillMultiples();
  StartPointer();
}

void VOQCollectChestView::Bind() {
  PrefabBinder* binder = Binder();
  if (!binder) return;
  claimButton_ = binder->SetButton("Button_Claim", [this] { OnClaimClicked(); });
  closeButton_ = binder->SetButton("Button_Close", [this] { OnCloseClicked(); });
  adIcon_ = binder->GetObj<engine::GameObject>("GameObj_Image_AdIcon");
  animator_ = binder->GetObj<engine::Animator>("Animator_CollectChestView");
  pointer_ = binder->GetObj<engine::ui::RectTransform>("RecTrans_Image_Pointer");
  multiplesRow_ = binder->GetObj<engine::ui::RectTransform>("RecTrans_Multiples");
  PopupParts::CloseOnAnimationEnd(animator_, *this);
}

void VOQCollectChestView::FillMultiples() const {
  if (!multiplesRow_) return;
  const engine::GameObject& row = multiplesRow_->gameObject();
  // Stops at the shorter of the two lists: with 5 cells and 3 multiples the last 2 cells keep
  // their layout text.
  for (size_t i = 0; i < row.childCount() && i < multiples_.size(); ++i)
    if (auto* text = row.child(i)->GetComponentInChildren<engine::ui::Text>(true))
      text->SetText("x" + MultipleText(multiples_[i]));
}

float VOQCollectChestView::CurrentMultiple() const {
  // Without a pointer in the layout the position counts as 0.
  const float x = pointer_ ? pointer_->gameObject().localPosition().x : 0;
  return ChestPointer::MultipleAt(x, multiples_);
}

void VOQCollectChestView::ShowPointerReward() const {
  if (const PrefabBinder* binder = gameObject().GetComponent<PrefabBinder>())
    binder->SetText("TMP_Reward", MoneyFormat::FormatWithIcon(reward_ * CurrentMultiple(), kCash));
}

// The first leg runs from the layout position to +kTravel in 0.8 s, each later one from end to end
// in 1.6 s. From a start at x 0 that is half the distance in half the time, so the speed stays the
// same.
void VOQCollectChestView::StartPointer() {
  auto* tweens = world().Service<engine::TweenSystem>();
  if (!pointer_ || !tweens) return;
  engine::GameObject& pointer = pointer_->gameObject();
  const engine::Vec3 at = pointer.localPosition();
  swing_ = tweens->LocalMove(pointer, {ChestPointer::kTravel, at.y, at.z}, kFirstSwingSeconds)
               .SetEase(engine::Ease::Linear)
               .OnUpdate([this] { ShowPointerReward(); })
               .OnComplete([this] { SwingPointer(ChestPointer::kTravel); });
}

// Crosses to the opposite end, then calls itself with the sign flipped: SwingPointer(kTravel)
// heads for -kTravel and on completion calls SwingPointer(-kTravel), which heads back. swing_ is
// replaced on each leg, so a pause or a kill acts on the one now running.
void VOQCollectChestView::SwingPointer(float from) {
  auto* tweens = world().Service<engine::TweenSystem>();
  if (!pointer_ || !tweens) return;
  engine::GameObject& pointer = pointer_->gameObject();
  const engine::Vec3 at = pointer.localPosition();
  swing_ = tweens->LocalMove(pointer, {-from, at.y, at.z}, kSwingSeconds)
               .SetEase(engine::Ease::Linear)
               .OnUpdate([this] { ShowPointerReward(); })
               .OnComplete([this, from] { SwingPointer(-from); });
}

void VOQCollectChestView::PausePointer() const {
  swing_.Pause();
}

void VOQCollectChestView::OnClaimClicked() {
  if (!flow_.IsOpen()) return;
  VOQ::Analytics::Track("game_chest_adclick", ShownCount());
  // The multiple is taken where the pointer stopped; a second try after a failed video keeps it.
  PausePointer();
  // Captured by value for the callback: a reward of 2 with 3 under the pointer pays 6, however
  // long the video takes.
  const float multiple = CurrentMultiple();
  PopupParts::SetActive(claimButton_, false);
  engine::SharedAudio().PlaySound("click");
  flow_.Claim(
      needsVideo_, GameAds::kChestVideo, [this, multiple] { Finish(multiple, kOpenChestTrigger); },
      [this] { PopupParts::SetActive(claimButton_, true); });
}

void VOQCollectChestView::OnCloseClicked() {
  if (!flow_.IsOpen()) return;
  VOQ::Analytics::Track("game_chest_close", ShownCount());
  PausePointer();
  if (claimButton_) claimButton_->SetInteractable(false);
  if (closeButton_) closeButton_->SetInteractable(false);
  PopupParts::SetActive(closeButton_, false);
  engine::SharedAudio().PlaySound("clickClose");
  // Multiple 1 pays the plain rolled reward, whatever cell the pointer stopped on.
  flow_.Close(config_.insSwitch, GameAds::kChestIns,
              [this] { Finish(1, PopupParts::kCloseTrigger); });
}

void VOQCollectChestView::Finish(float multiple, std::string_view trigger) {
  SettleReward(multiple);
  PopupParts::PlayClose(animator_, *this, trigger);
}

void VOQCollectChestView::SettleReward(float multiple) {
  PayCashWithCoinFly(world(), CoinFlyLevel::Level2, reward_ * multiple);
}

void VOQCollectChestView::OnDestroy() {
  // The tween callbacks hold a bare this, so the swing has to end before the view is gone.
  swing_.Kill();
  GGView::OnDestroy();
}

}  // namespace game
