#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/screens/cashout/withdraw_records.h"

namespace engine {
class Animator;
class ComponentRegistry;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PrefabBinder;
class VOQWithdrawView;
class WithdrawItem;
class WithdrawItemStateMachine;

// One condition row of a card: its description, its progress "{0}/{1}" and fill, and the mark
// shown once it is met. The row's object carries a binder of "GameObj_Image_Compelete",
// "TMP_ConditionDesc", "Text_Condition" and "Image_Fill".
class WithdrawItemCondition : public engine::Component {
 public:
  // The progress of a condition kind now: levels passed, whole cash, videos watched, login
  // days; 0 for any other kind.
  static int Progress(int kind);

  // Binds the row and gives it (kind, target).
  void Init(std::vector<int> condition);
  // Shows the progress; true when it reaches the target. A row without a condition answers
  // false and changes nothing.
  bool UpdateInfo();
  // (kind, target - progress).
  std::pair<int, int> GetGap() const;
  bool enabled() const { return enabled_; }

 private:
  PrefabBinder* binder_ = nullptr;
  std::vector<int> condition_;
  bool enabled_ = false;
};

// The base of a card's two states, each a component on its own object of the card.
class StateObject : public engine::Component {
 public:
  // Keeps the machine and the state and hides the state's object.
  virtual void Init(WithdrawItemStateMachine& machine, WithdrawState state);
  virtual void EnterState() = 0;
  virtual void ExitState() = 0;
  virtual void UpdateState() = 0;

 protected:
  WithdrawItemStateMachine* machine_ = nullptr;
  WithdrawState state_ = WithdrawState::Condition;
};

// A tier whose conditions are open: its rows (every WithdrawItemCondition under the state's
// object, in order) and the amount; tapping it leads the player through the account, the
// verification code and the confirmation to the cash-out.
//
// One tap leads to at most one cash-out: while a flow started by a tap runs (until it ends at a
// popup the player left, or the cash-out is saved), further taps do nothing, and each popup's
// answer is acted on once, in the step that expects it.
class ConditionState : public StateObject {
 public:
  void Init(WithdrawItemStateMachine& machine, WithdrawState state) override;
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override;

  bool allDone() const { return allDone_; }
  // (kind, gap) of the first row still missing at least 1, or (0, 0).
  std::pair<int, int> FirstGap() const;

 private:
  enum class Flow { Idle, Account, Verifying, Confirming, CashingOut };

  void OnConditionClicked();
  void RequireAccount();
  void TryCashOut();
  void Confirm();
  void CashOut();
  void EndFlow() { flow_ = Flow::Idle; }
  bool HasAccount() const;

  std::vector<WithdrawItemCondition*> rows_;
  engine::ui::Text* amountText_ = nullptr;
  engine::GameObject* finger_ = nullptr;
  bool allDone_ = false;
  int conditionCount_ = 0;
  Flow flow_ = Flow::Idle;
  // Popup callbacks watch it: one that comes after this component went does nothing.
  engine::Lifetime lifetime_;
};

// A tier that was cashed out.
class CompeleteState : public StateObject {
 public:
  void Init(WithdrawItemStateMachine& machine, WithdrawState state) override;
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}
};

// A card's two-state machine over its tier's record.
class WithdrawItemStateMachine {
 public:
  WithdrawItemStateMachine(int tierId, WithdrawItem& card);

  void AddState(WithdrawState state, StateObject& object);
  void StartState(WithdrawState state);
  // Leaves the current state, reads the record again and enters `state` (one never added is
  // ignored).
  void ChangeState(WithdrawState state);
  void UpdateCurrent();

  int tierId() const { return tierId_; }
  const std::optional<WithdrawData>& record() const { return record_; }
  const WithdrawTier* tier() const { return tier_; }
  WithdrawItem& card() const { return card_; }
  std::optional<WithdrawState> currentState() const { return currentState_; }

 private:
  std::map<WithdrawState, StateObject*> states_;
  StateObject* current_ = nullptr;
  std::optional<WithdrawState> currentState_;
  int tierId_;
  std::optional<WithdrawData> record_;
  const WithdrawTier* tier_ = nullptr;
  WithdrawItem& card_;
};

// One card of the cash-out screen. Its object carries a binder of "ConditionState_Condition",
// "CompeleteState_Compelete" and "Animator_WithdrawItemTemplate".
class WithdrawItem : public engine::Component {
 public:
  // Registers WithdrawItem, WithdrawItemCondition, ConditionState and CompeleteState.
  static bool Register(engine::ComponentRegistry& registry);

  void Init(VOQWithdrawView& view, int tierId);
  void PlayAnim(std::string_view trigger);

  VOQWithdrawView* parentView() const { return parentView_; }
  WithdrawItemStateMachine* machine() const { return machine_.get(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine UpdateRoutine();

  VOQWithdrawView* parentView_ = nullptr;
  engine::Animator* animator_ = nullptr;
  std::unique_ptr<WithdrawItemStateMachine> machine_;
  int payoutListener_ = 0;
};

}  // namespace game
