/*
 * Builds the cash-out popup and keeps its cards in step with the player's cash. Init binds the
 * fixed controls, subscribes to cash changes and first completions, clones one card per configured
 * tier, then may start a guide and sends waiting payouts again. Each card runs its own logic;
 * RefreshCash reaches them through cards_ and makes them update. A static flag, raised by a card
 * during a cash-out, is read in Close to open the wheel after the screen.
 */
#include "game/screens/cashout/voq_withdraw_view.h"

#include <optional>
#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_player.h"
#include "engine/routine/routine_runner.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"
#include "game/play/money_format.h"
#include "game/screens/cashout/layout_template.h"
#include "game/screens/cashout/withdraw_item.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/guide/guide_presenter.h"
#include "game/screens/screen_labels.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

constexpr std::string_view kCardTemplate = "WithdrawItem_WithdrawItemTemplate";
constexpr std::string_view kWheelView = "VOQWheelView";
constexpr float kCardSpacing = 16;

}  // namespace

void VOQWithdrawView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                           ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  engine::SharedAudio().PlaySound("popup");
  // The flag is static and outlives the screen, so a request left from an earlier visit is dropped
  // here instead of opening the wheel after this one.
  ShowWheelView = false;
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  auto* loader = world().Service<engine::AssetLoader>();
  if (loader) manager->LoadPictures(*loader);

  PrefabBinder* binder = Binder();
  if (binder) {
    binder->SetButton("Button_Close", [this] {
      engine::SharedAudio().PlaySound("clickClose");
      Close();
    });
    cashText_ = binder->GetObj<engine::ui::Text>("TMP_Cash");
    fireworks_ = binder->GetObj<engine::GameObject>("GameObj_FireworksDisplay");
    binder->GetObj<engine::GameObject>("AccountFill_AccountFill");
  }
  CurrencyManager::SubscribeChanged(refreshCash_);
  EventCenter::AddListener(TierFirstCompletedEvent, fireworksListener_);
  // cards_ is still empty here, so this call just fills in the balance text; a card works out its
  // own progress when its Init enters a state.
  RefreshCash();

  auto* container =
      binder ? binder->GetObj<engine::ui::RectTransform>("RecTrans_WithdrawItemContainer")
             : nullptr;
  auto* cardTemplate = binder ? binder->GetObj<engine::GameObject>(kCardTemplate) : nullptr;
  // Without the container, the template, the loader or the configuration, the screen still opens,
  // but with no cards and no guide.
  if (container && cardTemplate && loader && manager->config()) {
    const std::optional<LayoutTemplate> card =
        LayoutTemplate::Find(*loader, AddressName(), gameObject(), *cardTemplate);
    for (const WithdrawTier& tier : manager->config()->withdrawList) {
      engine::GameObject* clone = card ? card->Clone(*loader, container->gameObject()) : nullptr;
      auto* item = clone ? clone->GetComponent<WithdrawItem>() : nullptr;
      // A tier whose card can't be made is skipped and leaves no gap, since the offset counts the
      // cards already placed: with a height of 200 they sit at 0, -216 and -432.
      if (!item) continue;
      // Cards stack downwards from the container's top, in configuration order.
      if (auto* rect = clone->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition(
            {0, -static_cast<float>(cards_.size()) * (rect->sizeDelta().y + kCardSpacing)});
      item->Init(*this, tier.id);
      cards_.push_back(item);
    }
    cardTemplate->SetActive(false);
  }
  ApplyScreenLabels(gameObject());  // the cards' labels too
  if (!cards_.empty()) {
    if (const engine::GameObject* first =
            cards_.front()->gameObject().FindInDescendants("ConditionState_Condition"))
      engine::StartRoutine(*this, GuideRoutine(first->id()));
  }
  // A payout still waiting for the backend's decision goes out again with this visit.
  manager->ResendPendingPayouts();
  VOQ::Analytics::Track("redeem_ui_show");
}

// Takes an object id, not a pointer, because the object may be gone after the frame this routine
// waits.
engine::Routine VOQWithdrawView::GuideRoutine(uint64_t targetId) {
  // Once, on the first visit after the currency bar's guide and before the first cash-out.
  if (GameData::GetGuideWithdraw() || !GameData::GetGuideWithdraw1() ||
      WithdrawManager::Instance()->IsVerificationPassed())
    co_return;
  co_await engine::NextFrame{};  // the cards are laid out
  NiceBase* popups = NiceBase::Instance();
  engine::GameObject* target = world().FindById(targetId);
  auto* layerRect =
      popups ? popups->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  auto* targetRect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
  // Leaving here keeps GuideWithdraw1 set, so the guide can be tried again on a later visit.
  if (!layerRect || !targetRect) co_return;
  GuideRequest request;
  request.showMask = true;
  request.shape = GuideShape::Rect;
  request.clickKind = GuideClickKind::ButtonClick;
  // Counted as seen once it is on screen.
  GuidePresenter::ShowGuide(*layerRect, *targetRect, std::move(request), [] {
    GameData::SetGuideWithdraw1(false);
    VOQ::Analytics::Track("guide_redeem1_click");
  });
}

// Both delegates are bound to this view, so they come off their lists before it goes; Init
// subscribed with these same members.
void VOQWithdrawView::OnDestroy() {
  CurrencyManager::UnsubscribeChanged(refreshCash_);
  EventCenter::RemoveListener(TierFirstCompletedEvent, fireworksListener_);
  GGView::OnDestroy();
}

void VOQWithdrawView::RefreshCash() {
  if (cashText_) cashText_->SetText(MoneyFormat::GetCashTextWithIcon());
  // The cards' progress follows the cash at once (a cash-out takes cash other tiers count).
  for (WithdrawItem* card : cards_)
    if (WithdrawItemStateMachine* machine = card->machine()) machine->UpdateCurrent();
}

void VOQWithdrawView::ShowFireworks() {
  if (fireworks_) fireworks_->SetActive(true);
}

void VOQWithdrawView::Close() {
  // A repeated call on a closed screen stops here and can't open the wheel.
  if (!IsOpen()) return;
  GGView::Close();
  // From here on no member of the view is read, just the static flag and the popup layer.
  if (!ShowWheelView) return;
  ShowWheelView = false;
  if (NiceBase* popups = NiceBase::Instance())
    popups->OpenView(std::string(kWheelView), {}, {}, {});
}

}  // namespace game
