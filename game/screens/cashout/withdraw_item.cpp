/*
 * Runs one cash-out card, from showing a tier's progress to sending its payout. WithdrawItem
 * builds a state machine over the tier's record and starts it in the recorded state; a one-second
 * routine and the screen's cash refresh both update the current state. In the open state a tap
 * goes through account, conditions, verification and confirmation, each popup's callback starting
 * the next step, and the conditions are checked again before WithdrawManager completes the tier.
 * The card then changes to its completed state, and a refused payout brings it back.
 */
#include "game/screens/cashout/withdraw_item.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_player.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/routine/routine_runner.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"
#include "game/screens/cashout/confirm_account_view.h"
#include "game/screens/cashout/voq_fill_account_view.h"
#include "game/screens/cashout/voq_guide_more_view.h"
#include "game/screens/cashout/voq_verification_code_view.h"
#include "game/screens/cashout/voq_withdraw_view.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/text_format.h"
#include "game/screens/text_terms.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "game/ui/prefab_binder.h"
#include "game/ui/view_layers.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/voq_sdk.h"

namespace game {
namespace {

constexpr std::string_view kTaskFinishFlag = "redeem_task_finish";
// These texts are the beginnings of stored keys, such as "First Completion_3" for tier 3. Changing
// one makes its flags read as unset, so the one-time report or celebration would run again for
// existing players.
constexpr std::string_view kFirstCompletionFlag = "First Completion_";

// Plain int flags that read true until a 0 is stored.
bool FlagStillSet(const std::string& key) {
  return engine::PlayerPrefs().GetInt(key, 1) != 0;
}

std::string AmountText(double amount) {
  return FormatText("<size=30>{0}</size>{1}",
                    {CurrencyManager::GetCurrencySymbol(), MoneyNumberText(amount)});
}

// Returns null for an unknown kind, and UpdateInfo then leaves the description as it is. The cast
// is valid for any int because the enum has a fixed underlying type.
const std::string* ConditionTerm(int kind) {
  using Terms = TextTerms::WithdrawView::Conditon;
  switch (static_cast<ConditionKind>(kind)) {
    case ConditionKind::Level:
      return &Terms::Level();
    case ConditionKind::Collect:
      return &Terms::Collect();
    case ConditionKind::Watch:
      return &Terms::Watch();
    case ConditionKind::Login:
      return &Terms::Login();
  }
  return nullptr;
}

}  // namespace

// --- WithdrawItemCondition ---

int WithdrawItemCondition::Progress(int kind) {
  switch (static_cast<ConditionKind>(kind)) {
    case ConditionKind::Level:
      // The level being played isn't passed yet: at level 5 the progress is 4.
      return GameData::GetLevel() - 1;
    case ConditionKind::Collect:
      // Cash is cut to whole units, not rounded, so 49.99 counts as 49 and doesn't meet a target
      // of 50.
      return static_cast<int>(std::trunc(CurrencyManager::GetAmount(0)));
    case ConditionKind::Watch:
      // Videos watched and web ads shown both count.
      return GameData::GetTotalAdCount() + VOQ::VOQSDK::Instance().GetH5AdCount();
    case ConditionKind::Login: {
      const VOQ::VOQUserInfo* user = VOQ::VOQSDK::Instance().GetUserInfo();
      return user ? user->ActiveDays : 0;
    }
  }
  return 0;
}

// Runs again each time the open state is entered, so it must stay repeatable.
void WithdrawItemCondition::Init(std::vector<int> condition) {
  binder_ = gameObject().GetComponent<PrefabBinder>();
  if (binder_) binder_->Init(gameObject().name());
  condition_ = std::move(condition);
  // UpdateInfo reads both elements without a check, so a short condition is padded with zeros: {1}
  // becomes {1, 0}, a Collect row with target 0.
  if (condition_.size() < 2) condition_.resize(2, 0);
  enabled_ = true;
  gameObject().SetActive(true);
}

bool WithdrawItemCondition::UpdateInfo() {
  if (!enabled_) return false;
  const int kind = condition_[0], target = condition_[1];
  const int progress = Progress(kind);
  // A row without a binder has nothing to draw but still counts towards the tier.
  if (!binder_) return progress >= target;
  if (const std::string* term = ConditionTerm(kind))
    binder_->SetText("TMP_ConditionDesc", FormatText(*term, {std::to_string(target)}));
  binder_->SetText("Text_Condition",
                   FormatText("{0}/{1}", {std::to_string(progress), std::to_string(target)}));
  // A target of 0 shows a full bar and avoids a division by zero; otherwise 3 of 4 gives 0.75.
  if (auto* fill = binder_->GetObj<engine::ui::Image>("Image_Fill"))
    fill->SetFillAmount(target != 0 ? static_cast<float>(progress) / static_cast<float>(target)
                                    : 1.0f);
  if (auto* mark = binder_->GetObj<engine::GameObject>("GameObj_Image_Compelete"))
    mark->SetActive(progress >= target);
  return progress >= target;
}

// The gap is zero or negative once the target is reached: target 10 with progress 12 gives -2. A
// row that was never given a condition is read as kind 0 with target 0.
std::pair<int, int> WithdrawItemCondition::GetGap() const {
  const int kind = condition_.empty() ? 0 : condition_[0];
  const int target = condition_.size() > 1 ? condition_[1] : 0;
  return {kind, target - Progress(kind)};
}

// --- StateObject ---

void StateObject::Init(WithdrawItemStateMachine& machine, WithdrawState state) {
  machine_ = &machine;
  state_ = state;
  // Every state starts hidden, and the machine shows one by entering it.
  gameObject().SetActive(false);
}

// --- ConditionState ---

void ConditionState::Init(WithdrawItemStateMachine& machine, WithdrawState state) {
  StateObject::Init(machine, state);
  // AddState initialises a state once per machine, so a tap reaches OnConditionClicked once.
  // Entering the state again doesn't add another listener.
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->AddClickListener([this] { OnConditionClicked(); });
  if (engine::GameObject* text = gameObject().Find("Text_Amount"))
    amountText_ = text->GetComponent<engine::ui::Text>();
  finger_ = gameObject().Find("GameObj_Finger");
  rows_.clear();
  gameObject().GetComponentsInChildren(rows_, true);
  if (amountText_ && machine.record()) amountText_->SetText(AmountText(machine.record()->amount));
}

// Reached when the card starts in this state and again after a refused payout, so the rows are set
// up anew from the tier.
void ConditionState::EnterState() {
  gameObject().SetActive(true);
  if (finger_) finger_->SetActive(false);
  const WithdrawTier* tier = machine_->tier();
  conditionCount_ = tier ? static_cast<int>(tier->task.size()) : 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (static_cast<int>(i) < conditionCount_)
      rows_[i]->Init(tier->task[i]);
    else
      rows_[i]->gameObject().SetActive(false);
  }
  // Must come before the test below, because it computes allDone_ from the rows just set up.
  UpdateState();

  // The finished report is sent on entering the state, not from UpdateState: a tier that meets its
  // conditions while shown is reported at a later entry. The flag's key holds the amount, so tiers
  // with equal amounts share one report.
  if (!allDone_ || !tier) return;
  const std::string flag = std::string(kTaskFinishFlag) + MoneyNumberText(tier->amount);
  if (!FlagStillSet(flag)) return;
  VOQ::Analytics::Track("redeem_task_finish",
                        {"result", tier->amount, "type",
                         static_cast<int>(WithdrawManager::Instance()->GetSelectedType())});
  engine::PlayerPrefs().SetInt(flag, 0);
}

void ConditionState::ExitState() {
  gameObject().SetActive(false);
}

void ConditionState::UpdateState() {
  int met = 0;
  // Each enabled row is updated even after an unmet one, because UpdateInfo also redraws it;
  // stopping early would leave later rows stale.
  for (WithdrawItemCondition* row : rows_) met += row->enabled() && row->UpdateInfo();
  // Compares with the tier's own count, so a card needs at least as many rows as the tier has
  // conditions: three conditions on two rows can reach 2 at most and stay unfinished. A tier with
  // no conditions is done at once.
  allDone_ = met == conditionCount_;
  if (finger_) finger_->SetActive(allDone_);
}

// Rows already met are passed over: with level gap -2 and then cash 47 of 50, the result is (1,
// 3).
std::pair<int, int> ConditionState::FirstGap() const {
  for (const WithdrawItemCondition* row : rows_) {
    if (!row->enabled()) continue;
    const std::pair<int, int> gap = row->GetGap();
    if (gap.second >= 1) return gap;
  }
  return {0, 0};
}

// Looks at the currently selected payment type, so an account saved under another type doesn't
// count.
bool ConditionState::HasAccount() const {
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  const std::shared_ptr<AccountInfo> account = manager->GetAccount(manager->GetSelectedType());
  return account && !account->account.empty();
}

void ConditionState::OnConditionClicked() {
  if (flow_ != Flow::Idle) return;
  engine::SharedAudio().PlaySound("click");
  if (machine_->record())
    VOQ::Analytics::Track("redeem_level_click", {"result", machine_->record()->amount});
  RequireAccount();
}

void ConditionState::RequireAccount() {
  if (HasAccount()) return TryCashOut();
  NiceBase* popups = NiceBase::Instance();
  if (!popups) return;
  // Each step sets flow_ before adding its popup, because the popup's callback acts only while
  // flow_ names its step.
  flow_ = Flow::Account;
  const engine::Lifetime::Watch alive = lifetime_.watch();
  popups->AddView<VOQFillAccountView>({}, [this, alive](ViewStatus status) {
    // Waits until the popup is destroyed, however it was left. Whether an account was entered is
    // then asked of the manager, not taken from the status.
    if (!alive || status != ViewStatus::Destroy || flow_ != Flow::Account) return;
    EndFlow();
    if (HasAccount()) TryCashOut();
  });
}

void ConditionState::TryCashOut() {
  NiceBase* popups = NiceBase::Instance();
  if (!popups) return EndFlow();
  // The shown state may be up to a second old (another tier's cash-out has just taken cash):
  // the decision reads the conditions as they are now.
  UpdateState();
  if (!allDone_) {
    EndFlow();
    const std::pair<int, int> gap = FirstGap();
    VOQWithdrawView* screen = machine_->card().parentView();
    const double amount = machine_->record() ? machine_->record()->amount : 0;
    const engine::Lifetime::Watch alive = lifetime_.watch();
    // The callback captures copies instead of this, and passes a null screen if the card has gone
    // in the meantime.
    popups->AddView<VOQGuideMoreView>([screen, amount, gap, alive](VOQGuideMoreView& view) {
      view.InitView(alive ? screen : nullptr, amount, gap.first, gap.second);
    });
    return;
  }
  if (WithdrawManager::Instance()->IsVerificationPassed()) return Confirm();
  flow_ = Flow::Verifying;
  const engine::Lifetime::Watch alive = lifetime_.watch();
  popups->AddView<VOQVerificationCodeView>({}, [this, alive](ViewStatus status) {
    // alive is tested first because flow_ is read through this, which may no longer exist.
    if (!alive || flow_ != Flow::Verifying) return;
    // Confirm moves flow_ on, so the Destroy that follows when this popup closes is ignored. A
    // wrong code reports BusinessFailed, which matches neither branch, and the step goes on
    // waiting.
    if (status == ViewStatus::BusinessCompleted) {
      WithdrawManager::Instance()->SetVerificationPassed(true);
      Confirm();
    } else if (status == ViewStatus::Destroy) {
      EndFlow();
    }
  });
}

void ConditionState::Confirm() {
  NiceBase* popups = NiceBase::Instance();
  if (!popups) return EndFlow();
  flow_ = Flow::Confirming;
  const engine::Lifetime::Watch alive = lifetime_.watch();
  popups->AddView<ConfirmAccountView>({}, [this, alive](ViewStatus status) {
    // CashOut and EndFlow both leave this step, so a later status from the same popup, such as its
    // Destroy, does nothing.
    if (!alive || flow_ != Flow::Confirming) return;
    if (status == ViewStatus::BusinessCompleted)
      CashOut();
    else if (status == ViewStatus::BusinessFailed || status == ViewStatus::Destroy)
      EndFlow();
  });
}

void ConditionState::CashOut() {
  // The conditions once more, as the payout is sent: the popups before it took time.
  UpdateState();
  if (!allDone_) {
    engine::LogWarning("Cash-out: tier " + std::to_string(machine_->tierId()) +
                       " no longer meets its conditions; nothing is cashed out");
    return EndFlow();
  }
  // Keeps taps out while the manager completes the tier.
  flow_ = Flow::CashingOut;
  const int id = machine_->tierId();
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  manager->SetSubmitInfo(id);
  // The manager deducts the tier's Collect targets, marks it complete and saves both with the
  // payout order in one step; only then does the card change.
  const bool completed = manager->CompleteTier(id);
  // Ended on failure too, so a tier that could not be completed stays open and can be tapped
  // again.
  EndFlow();
  if (!completed) return;
  // Just raises a flag: the wheel opens when VOQWithdrawView closes, not over the card that is
  // changing now.
  if (const WithdrawTier* tier = machine_->tier(); tier && tier->popWheel)
    VOQWithdrawView::ShowWheelView = true;
  machine_->ChangeState(WithdrawState::Compelete);
}

// --- CompeleteState ---

void CompeleteState::Init(WithdrawItemStateMachine& machine, WithdrawState state) {
  StateObject::Init(machine, state);
  engine::GameObject* text = gameObject().Find("Text_Amount");
  auto* amount = text ? text->GetComponent<engine::ui::Text>() : nullptr;
  if (amount && machine.record()) amount->SetText(AmountText(machine.record()->amount));
}

// TierCompletedEvent fires on each entry, also when the screen opens on a tier completed earlier.
// The animation and TierFirstCompletedEvent, which starts the screen's fireworks, come once per
// tier id, so cashing out again after a refusal doesn't repeat them.
void CompeleteState::EnterState() {
  EventCenter::TriggerEvent(TierCompletedEvent);
  gameObject().SetActive(true);
  const std::string flag = std::string(kFirstCompletionFlag) + std::to_string(machine_->tierId());
  if (!FlagStillSet(flag)) return;
  engine::PlayerPrefs().SetInt(flag, 0);
  machine_->card().PlayAnim("Compelete");
  EventCenter::TriggerEvent(TierFirstCompletedEvent);
}

void CompeleteState::ExitState() {
  gameObject().SetActive(false);
}

// --- WithdrawItemStateMachine ---

WithdrawItemStateMachine::WithdrawItemStateMachine(int tierId, WithdrawItem& card)
    : tierId_(tierId), card_(card) {
  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  record_ = manager->GetRecord(tierId);
  tier_ = manager->GetTier(tierId);
}

void WithdrawItemStateMachine::AddState(WithdrawState state, StateObject& object) {
  // Adding the same state twice keeps the first object and leaves the second uninitialised.
  if (states_.emplace(state, &object).second) object.Init(*this, state);
}

// Enters the first state without leaving one or reading the record again; the constructor has just
// read it.
void WithdrawItemStateMachine::StartState(WithdrawState state) {
  const auto it = states_.find(state);
  if (it == states_.end()) return;
  current_ = it->second;
  currentState_ = state;
  current_->EnterState();
}

void WithdrawItemStateMachine::ChangeState(WithdrawState state) {
  const auto it = states_.find(state);
  if (it == states_.end()) return;
  if (current_) current_->ExitState();
  // record_ is a copy, so it is read again here to pick up what the manager changed. This comes
  // before EnterState so that the new state sees the fresh record. Changing to the current state
  // is allowed and works as a full reset of it.
  record_ = WithdrawManager::Instance()->GetRecord(tierId_);
  current_ = it->second;
  currentState_ = state;
  current_->EnterState();
}

void WithdrawItemStateMachine::UpdateCurrent() {
  if (current_) current_->UpdateState();
}

// --- WithdrawItem ---

bool WithdrawItem::Register(engine::ComponentRegistry& registry) {
  // These components take no properties from the prefab, hence the empty setter. T can't be
  // deduced from the arguments, so the calls below name it through operator().
  const auto plain = [&registry]<class T>(std::string name) {
    return registry.Register<T>(std::move(name), [](T&, engine::ComponentProperties&) {});
  };
  bool ok = plain.operator()<WithdrawItem>("WithdrawItem");
  // &= doesn't short-circuit, so the remaining types are still registered after one fails.
  ok &= plain.operator()<WithdrawItemCondition>("WithdrawItemCondition");
  ok &= plain.operator()<ConditionState>("ConditionState");
  ok &= plain.operator()<CompeleteState>("CompeleteState");
  return ok;
}

void WithdrawItem::Init(VOQWithdrawView& view, int tierId) {
  PrefabBinder* binder = gameObject().GetComponent<PrefabBinder>();
  if (binder) binder->Init(gameObject().name());
  parentView_ = &view;
  const auto component = [binder]<class T>(std::string_view name) -> T* {
    auto* object = binder ? binder->GetObj<engine::GameObject>(name) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
  };
  auto* condition = component.operator()<ConditionState>("ConditionState_Condition");
  auto* complete = component.operator()<CompeleteState>("CompeleteState_Compelete");
  // Set before StartState, because entering the completed state may call PlayAnim at once.
  animator_ = binder ? binder->GetObj<engine::Animator>("Animator_WithdrawItemTemplate") : nullptr;

  machine_ = std::make_unique<WithdrawItemStateMachine>(tierId, *this);
  if (condition) machine_->AddState(WithdrawState::Condition, *condition);
  if (complete) machine_->AddState(WithdrawState::Compelete, *complete);
  // A tier without a record starts open. If the component for the chosen state is missing,
  // StartState does nothing and the card has no current state.
  machine_->StartState(machine_->record() ? machine_->record()->state : WithdrawState::Condition);

  // A refused payout opens its tier again while the screen shows it.
  payoutListener_ = WithdrawManager::Instance()->AddPayoutListener(
      [this](int tier, double, WithdrawManager::PayoutStep step) {
        // The listener is called with a tier id, so refusals of other tiers are filtered out here.
        if (tier == machine_->tierId() && step == WithdrawManager::PayoutStep::Refused)
          machine_->ChangeState(WithdrawState::Condition);
      });
  engine::StartRoutine(*this, UpdateRoutine());
}

// Picks up progress that arrives without a cash change, such as watched videos or login days. The
// first pass comes a second after Init, as entering the state has already drawn the rows.
engine::Routine WithdrawItem::UpdateRoutine() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(1);
    if (machine_) machine_->UpdateCurrent();
  }
}

void WithdrawItem::PlayAnim(std::string_view trigger) {
  if (animator_) animator_->SetTrigger(trigger);
}

void WithdrawItem::OnDestroy() {
  // The listener captures this card, so it must be removed before the card goes. An id of 0 means
  // that none was added.
  if (payoutListener_ != 0) WithdrawManager::Instance()->RemovePayoutListener(payoutListener_);
  payoutListener_ = 0;
}

}  // namespace game
