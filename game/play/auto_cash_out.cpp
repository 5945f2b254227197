/*
 * Plays the cash-out flow by itself, through injected taps and typed text. Update paces the work:
 * when idle it asks ReadyTier for a tier and opens the withdraw screen for it, and during a run it
 * lets Act take one step on the topmost popup. Each step is chosen from what the views show at
 * that moment, so a tap that had no effect is mostly just tried again. screenSerial_ ties the run
 * to its screen, and Update clears it once Act reports that screen gone.
 */
#include "game/play/auto_cash_out.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/hole_filter.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "game/play/game_scene.h"
#include "game/play/raycast.h"
#include "game/screens/cashout/confirm_account_view.h"
#include "game/screens/cashout/voq_fill_account_view.h"
#include "game/screens/cashout/voq_guide_more_view.h"
#include "game/screens/cashout/voq_verification_code_view.h"
#include "game/screens/cashout/voq_withdraw_view.h"
#include "game/screens/cashout/withdraw_item.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/ui/view_layers.h"

namespace game {
namespace {

// Null covers a missing object, an inactive one and one without a T alike, so callers need a
// single check.
template <class T>
T* Bound(const GGView& view, std::string_view name) {
  const engine::GameObject* object = view.Context().FindInDescendants(name);
  return object && object->activeInHierarchy() ? object->GetComponent<T>() : nullptr;
}

// The card's condition state when it shows every condition met.
const ConditionState* ReadyCondition(const WithdrawItem& card) {
  const engine::GameObject* object =
      card.gameObject().FindInDescendants("ConditionState_Condition");
  const auto* state =
      object && object->activeInHierarchy() ? object->GetComponent<ConditionState>() : nullptr;
  return state && state->allDone() ? state : nullptr;
}

}  // namespace

// Takes the first tier in configuration order that is untried, has a record in the Condition state
// and meets its conditions. 0 means none, so a tier with id 0 could not be opened.
int AutoCashOut::ReadyTier() const {
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  if (!manager->config()) return 0;
  for (const WithdrawTier& tier : manager->config()->withdrawList) {
    if (tried_.contains(tier.id)) continue;
    const std::optional<WithdrawData> record = manager->GetRecord(tier.id);
    if (!record || record->state != WithdrawState::Condition) continue;
    // A tier with no conditions does not count as met. The size check comes before the indexing,
    // so a short entry fails instead of reading past its end; {3, 10} is met once Progress(3)
    // reaches 10.
    bool met = !tier.task.empty();
    for (const std::vector<int>& condition : tier.task)
      met = met && condition.size() >= 2 &&
            WithdrawItemCondition::Progress(condition[0]) >= condition[1];
    if (met) return tier.id;
  }
  return 0;
}

void AutoCashOut::Update() {
  // Unscaled time keeps the pace the same when the game's time scale changes.
  const double now = world().time().unscaledTime;
  if (now < nextActionAt_) return;
  nextActionAt_ = now + kActionInterval;
  if (Busy()) {
    // While the screen is still opening, Act would not find it among the open views and the run
    // would end early.
    if (!opening_ && !Act()) screenSerial_ = 0;
    return;
  }
  NiceBase* popups = NiceBase::Instance();
  const GameScene* scene = GameScene::Instance();
  // A new run waits until taps are allowed and no popup is shown or queued; the next interval
  // checks again.
  if (!popups || !scene || !Raycast::canClick || popups->ChildrenCount() > 0 ||
      popups->QueuedCount() > 0)
    return;
  if (const int tier = ReadyTier()) OpenScreenFor(tier);
}

void AutoCashOut::OpenScreenFor(int tier) {
  // Marked before the screen opens, so a run that fails is not started again for this tier.
  tried_.insert(tier);
  tier_ = tier;
  cardTapped_ = false;
  // Set before AddView, so a callback that runs inside that call can still clear it.
  opening_ = true;
  // Opened through the view layer by name, as the currency bar's cash-out button opens it.
  const engine::Lifetime::Watch alive = lifetime_.watch();
  NiceBase::Instance()->AddView<VOQWithdrawView>(
      [this, alive](VOQWithdrawView& view) {
        // The callback may come after this object is destroyed, so the watch is checked before any
        // member is touched.
        if (!alive) return;
        opening_ = false;
        screenSerial_ = view.SerialId();
      },
      [this, alive](ViewStatus status) {
        // Covers a view destroyed before it was handed over, which would otherwise leave opening_
        // set.
        if (alive && status == ViewStatus::Destroy) opening_ = false;
      });
}

// True means the withdraw screen is still open, even if this call did nothing; false ends the run.
bool AutoCashOut::Act() {
  const NiceBase* popups = NiceBase::Instance();
  if (!popups) return false;
  const std::vector<GGView*> views = popups->OpenViews();
  bool screenOpen = false;
  // The screen may lie under other popups, so every open view is compared, not just the top one.
  for (const GGView* view : views) screenOpen = screenOpen || view->SerialId() == screenSerial_;
  if (!screenOpen || views.empty()) return false;
  GGView& top = *views.back();
  // A player reads a popup once it has opened before answering it.
  const double now = world().time().unscaledTime;
  // Any change of the top view restarts the reading time, also when closing a popup uncovers an
  // earlier one.
  if (top.SerialId() != topSerial_) {
    topSerial_ = top.SerialId();
    topSeenAt_ = now;
  }
  if (now - topSeenAt_ < kReadSeconds) return true;

  if (auto* screen = dynamic_cast<VOQWithdrawView*>(&top)) {
    // A guide over the screen lets only its hole take taps: follow it first.
    if (TapGuideHole()) return true;
    for (WithdrawItem* card : screen->cards()) {
      // The tier's card is tapped once per run. When the screen is on top again afterwards, the
      // loop finds nothing to tap and the close button follows.
      if (card->machine()->tierId() != tier_ || cardTapped_) continue;
      if (const ConditionState* ready = ReadyCondition(*card)) {
        cardTapped_ = true;
        TapCentre(ready->gameObject());
        return true;
      }
    }
    // The card was cashed out (or is not ready after all): leave the screen.
    TapButton(top, "Button_Close");
    return true;
  }
  if (auto* form = dynamic_cast<VOQFillAccountView*>(&top)) {
    // The account type comes first; the form is looked at again on a later step before anything is
    // typed.
    if (form->currentType() != WithdrawType::PayPal) {
      for (const FillAccountViewTypeToggle* toggle : form->toggles())
        if (toggle->type() == WithdrawType::PayPal) TapCentre(toggle->gameObject());
      return true;
    }
    const auto* field = Bound<engine::ui::InputField>(top, "InputField_AccountFill");
    // Filling takes at least two steps, one tap for the focus and then the text; submitting waits
    // until the field holds exactly the account.
    if (field && field->text() != kAccount) {
      TypeInto(field->gameObject(), kAccount);
      return true;
    }
    TapButton(top, "Button_Submit");
    return true;
  }
  if (auto* code = dynamic_cast<VOQVerificationCodeView*>(&top)) {
    const auto* field = Bound<engine::ui::InputField>(top, "InputField_VerificationCode");
    if (field && field->text() != code->code()) {
      TypeInto(field->gameObject(), code->code());
      return true;
    }
    TapButton(top, "Button_Confirm");
    return true;
  }
  if (dynamic_cast<ConfirmAccountView*>(&top)) {
    TapButton(top, "Button_Submit");
    return true;
  }
  if (dynamic_cast<VOQGuideMoreView*>(&top)) {
    TapButton(top, "Button_Later");
    return true;
  }
  return true;  // something else lies on top for a moment (a toast's popup, a loading view)
}

// False when there is no hole to follow, which lets Act go on to the cards.
bool AutoCashOut::TapGuideHole() {
  const auto* mask = world().FindObjectOfType<engine::ui::HoleFilter>();
  const std::optional<engine::ui::UiRect> hole = mask ? mask->hole() : std::nullopt;
  auto* input = world().Service<engine::InputSystem>();
  if (!hole || !input) return false;
  const engine::Vec2 centre = hole->center();
  // Canvas y counts up from the bottom and input y down from the top: on a 1280 high screen, a
  // centre at y 300 is tapped at 980.
  input->InjectTap(centre.x, engine::ui::ScreenSize(world()).y - centre.y);
  return true;
}

void AutoCashOut::TapCentre(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::ui::RectTransform>();
  auto* input = world().Service<engine::InputSystem>();
  if (!rect || !input) return;
  const engine::Vec2 centre = rect->CanvasRect().center();
  input->InjectTap(centre.x, engine::ui::ScreenSize(world()).y - centre.y);
}

bool AutoCashOut::TapButton(const GGView& view, std::string_view name) {
  const auto* button = Bound<engine::ui::Button>(view, name);
  // A disabled button is left alone. Act ignores this result, so the button gets another try on a
  // later step.
  if (!button || !button->interactable()) return false;
  TapCentre(button->gameObject());
  return true;
}

void AutoCashOut::TypeInto(const engine::GameObject& field, std::string_view text) {
  auto* input = world().Service<engine::InputSystem>();
  const auto* typed = field.GetComponent<engine::ui::InputField>();
  if (!input || !typed) return;
  // The field takes keys once a tap has given it the focus.
  if (!typed->isFocused()) return TapCentre(field);
  // size() counts bytes, so text with multi-byte characters gets more backspaces than it has
  // characters.
  for (size_t i = 0; i < typed->text().size(); ++i) input->InjectBackspace();
  input->InjectText(text);
}

}  // namespace game
