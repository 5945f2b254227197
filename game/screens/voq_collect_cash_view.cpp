/*
 * Shows one cash amount and pays it when the claim button is tapped. Setup comes in two steps:
 * Init wires the button and the animator, then InitView supplies the amount, so it has to run
 * before a claim or the payment is 0. The claim pays, reports to the opener and starts the closing
 * animation, and paid_ lets that sequence run once.
 */
#include "game/screens/voq_collect_cash_view.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/play/money_format.h"
#include "game/screens/cash_payment.h"
#include "game/screens/popup_parts.h"
#include "game/screens/screen_labels.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"

namespace game {
namespace {
constexpr int kCash = 0;
}  // namespace

void VOQCollectCashView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                              ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  if (PrefabBinder* binder = Binder()) {
    claimButton_ = binder->SetButton("Button_Claim", [this] { OnClaimClicked(); });
    animator_ = binder->GetObj<engine::Animator>("Animator_CollectCoinView");
    PopupParts::CloseOnAnimationEnd(animator_, *this);
  }
}

void VOQCollectCashView::InitView(double amount) {
  engine::SharedAudio().PlaySound("bonusShow1");
  amount_ = amount;
  if (PrefabBinder* binder = Binder())
    binder->SetText("TMP_Reward", MoneyFormat::FormatWithIcon(amount, kCash));
}

void VOQCollectCashView::OnClaimClicked() {
  if (paid_) return;
  // Set before the payment, so a second tap that arrives while the closing animation plays returns
  // above.
  paid_ = true;
  PopupParts::SetActive(claimButton_ ? &claimButton_->gameObject() : nullptr, false);
  engine::SharedAudio().PlaySound("click");
  PayCashWithCoinFly(world(), CoinFlyLevel::Level3, amount_);
  RaiseStatus(ViewStatus::BusinessCompleted);
  PopupParts::PlayClose(animator_, *this);
}

}  // namespace game
