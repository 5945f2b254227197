/*
 * Plays the cash-out popups through injected taps and typed text, then checks what the player sees
 * against what the manager stores and sends. A tap on a card opens the tip while conditions are
 * unmet. Otherwise it leads through the account form and the code popup, where these are still
 * needed, to the confirmation, whose submit takes the cash and sends the payout. Popups load over
 * several frames, so a test waits for one before touching it. Requests collect in the fixture's
 * `sent`, where a test can play the answer to them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cashout_screen_fixture.h"
#include "engine/log/log.h"
#include "engine/ui/hole_filter.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/screens/cashout/confirm_account_view.h"
#include "game/screens/cashout/voq_fill_account_view.h"
#include "game/screens/cashout/voq_guide_more_view.h"
#include "game/screens/cashout/voq_verification_code_view.h"
#include "game/screens/cashout/voq_withdraw_view.h"
#include "game/screens/cashout/withdraw_item.h"
#include "game/screens/guide/guide_components.h"
#include "game/screens/localization.h"
#include "game/screens/voq_wheel_view.h"

namespace game::testing {
namespace {

using T = WithdrawType;

class CashOutScreensTest : public CashOutScreenTest {
 protected:
  ConditionState* ConditionOf(WithdrawItem& card) {
    auto* object = Child<engine::GameObject>(card.gameObject(), "ConditionState_Condition");
    return object ? object->GetComponent<ConditionState>() : nullptr;
  }
  std::optional<WithdrawState> StateOf(const VOQWithdrawView& screen, size_t card) const {
    return screen.cards().at(card)->machine()->currentState();
  }
  // The tap goes through the input system at the centre of the condition area, so whatever lies on
  // top, such as the guide's mask, can take it instead. A popup that the tap opens may still be
  // loading on return, hence the WaitFor that follows in the tests.
  void TapCard(VOQWithdrawView& screen, size_t card) {
    auto* object = Child<engine::GameObject>(screen.cards().at(card)->gameObject(),
                                             "ConditionState_Condition");
    ASSERT_NE(object, nullptr);
    Tap(*object);
  }
  // Types the code the popup shows and confirms it.
  void PassCode() {
    VOQVerificationCodeView* code = WaitFor<VOQVerificationCodeView>();
    ASSERT_NE(code, nullptr);
    Type(code->Context(), "InputField_VerificationCode", code->code());
    TapButton(code->Context(), "Button_Confirm");
  }
  // Tier 1 (level 5 passed, 10 cash) met: level 6 and 12.5 cash.
  void MeetTierOne() {
    // The level condition counts levels passed, one fewer than the current level: 6 gives 5. The
    // 12.5 leaves 2.5 once tier 1 has taken its 10, a remainder that tells one deduction from none
    // or two.
    GameData::SetLevel(6);
    CurrencyManager::AddCurrency(0, 12.5);
  }
  // The same for a player who entered a PayPal account and passed the code before.
  void MeetTierOneAsAReturningPlayer() {
    MeetTierOne();
    // Accounts are stored per payment type, so the selected type and the account's type have to
    // agree. With the account known and the code passed, a card tap goes straight to the
    // confirmation.
    manager->SetSelectedType(T::PayPal);
    manager->SetAccount(T::PayPal, {T::PayPal, "player@example.com", ""});
    manager->SetVerificationPassed(true);
  }
  // Cashes tier 1 out through its card and the confirmation.
  void CashOutTierOne(VOQWithdrawView& screen) {
    // Needs MeetTierOneAsAReturningPlayer first: without an account the tap would open the form,
    // and the wait for the confirmation would end in null.
    TapCard(screen, 0);
    ConfirmAccountView* confirm = WaitFor<ConfirmAccountView>();
    ASSERT_NE(confirm, nullptr);
    TapButton(confirm->Context(), "Button_Submit");
  }
};

TEST_F(CashOutScreensTest, AFirstCashOutWalksThroughAccountCodeAndConfirmationByTaps) {
  MeetTierOne();
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->cards().size(), 3u);
  EXPECT_EQ(StateOf(*screen, 0), WithdrawState::Condition);
  ASSERT_TRUE(ConditionOf(*screen->cards()[0])->allDone());

  TapCard(*screen, 0);
  VOQFillAccountView* form = WaitFor<VOQFillAccountView>();
  ASSERT_NE(form, nullptr) << "no account yet: the form opens first";
  EXPECT_EQ(form->currentType(), T::PayPal);
  Type(form->Context(), "InputField_AccountFill", "player@example.com");
  TapButton(form->Context(), "Button_Submit");
  EXPECT_EQ(manager->GetSelectedType(), T::PayPal);

  PassCode();
  EXPECT_TRUE(manager->IsVerificationPassed());
  ConfirmAccountView* confirm = WaitFor<ConfirmAccountView>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(Child<engine::ui::Text>(confirm->Context(), "Text_Account")->text(),
            "player@example.com");
  EXPECT_TRUE(sent.empty()) << "nothing is sent before the confirmation";
  TapButton(confirm->Context(), "Button_Submit");

  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.shoukuanzhanghao, "player@example.com");
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 2.5);
  EXPECT_EQ(StateOf(*screen, 0), WithdrawState::Compelete);
  const std::string cash = Child<engine::ui::Text>(screen->Context(), "TMP_Cash")->text();
  EXPECT_NE(cash.find("2.5"), std::string::npos) << "the screen shows the deduction at once";
  EXPECT_TRUE(VOQWithdrawView::ShowWheelView) << "tier 1 opens the wheel on close";

  // Tapping the cashed-out card again does nothing.
  TapCard(*screen, 0);
  Frame();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(layers->popups.ChildrenCount(), 1);

  TapButton(screen->Context(), "Button_Close");
  // The flag is static and outlives the screen, so closing has to clear it; a value left true
  // would carry over to the next screen.
  EXPECT_FALSE(VOQWithdrawView::ShowWheelView);
  ASSERT_NE(WaitFor<VOQWheelView>(), nullptr) << "the wheel opens once the screen closes";
  EXPECT_EQ(layers->popups.ChildrenCount(), 1) << "the cash-out screen has gone";
}

// The second step of the cash-out guide: once the currency bar's guide has run and before the
// code was ever passed, the first visit points at the first card; taps elsewhere are swallowed.
TEST_F(CashOutScreensTest, TheFirstVisitAfterTheBarsGuidePointsAtTheFirstCardOnce) {
  RegisterGuideComponents(registry);
  MeetTierOne();
  // The flag means that the bar's guide is still due, so false says it has already run.
  GameData::SetGuideWithdraw(false);
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  Run(0.5);  // the hole closes onto the card
  const auto* mask = world.FindObjectOfType<engine::ui::HoleFilter>();
  ASSERT_NE(mask, nullptr) << "the guide is up";
  ASSERT_TRUE(mask->hole());
  const auto* card =
      ConditionOf(*screen->cards()[0])->gameObject().GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(*mask->hole(), card->CanvasRect());
  EXPECT_FALSE(GameData::GetGuideWithdraw1());
  EXPECT_EQ(Rows("guide_redeem1_click").size(), 1u);

  // A real tap is needed here: InvokeClick would call the button directly and bypass the mask.
  TapButton(screen->Context(), "Button_Close");
  EXPECT_EQ(Top<VOQWithdrawView>(), screen) << "a tap outside the hole does not reach the screen";
  TapCard(*screen, 0);
  EXPECT_NE(WaitFor<VOQFillAccountView>(), nullptr) << "the card takes the tap in the hole";
  EXPECT_EQ(world.FindObjectOfType<engine::ui::HoleFilter>(), nullptr) << "the step has ended";
  TapButton(Top<VOQFillAccountView>()->Context(), "Button_Later");
  Run(kSettleSeconds);
  TapButton(screen->Context(), "Button_Close");
  Run(kSettleSeconds);
  ASSERT_EQ(layers->popups.ChildrenCount(), 0);

  // Seen once: the next visit has no guide.
  ASSERT_NE(Open<VOQWithdrawView>(), nullptr);
  Run(0.5);
  EXPECT_EQ(world.FindObjectOfType<engine::ui::HoleFilter>(), nullptr);
  EXPECT_EQ(Rows("guide_redeem1_click").size(), 1u);
}

// Each pass leaves a single reason for the guide to stay away. In the first the bar's guide is
// still due; in the second that guide has run, but the code was passed before. The guide's
// components are registered and the first card is ready in both, so neither can explain a missing
// mask.
TEST_F(CashOutScreensTest, TheCardGuideWaitsForTheBarsGuideAndNeverFollowsAPassedCode) {
  RegisterGuideComponents(registry);
  MeetTierOne();
  for (const auto& [barGuideDue, codePassed] : {std::pair{true, false}, {false, true}}) {
    SCOPED_TRACE(::testing::Message()
                 << "bar guide due " << barGuideDue << ", code passed " << codePassed);
    GameData::SetGuideWithdraw(barGuideDue);
    GameData::SetGuideWithdraw1(true);
    manager->SetVerificationPassed(codePassed);
    VOQWithdrawView* screen = Open<VOQWithdrawView>();
    ASSERT_NE(screen, nullptr);
    Run(0.5);
    EXPECT_EQ(world.FindObjectOfType<engine::ui::HoleFilter>(), nullptr);
    // A guide that is held back is not used up: its flag stays true, so a later visit can still
    // show it.
    EXPECT_TRUE(GameData::GetGuideWithdraw1());
    screen->Close();
    Frame();
  }
}

TEST_F(CashOutScreensTest, ASecondVisitKnowsTheAccountAndTheCodeAndSkipsBoth) {
  MeetTierOneAsAReturningPlayer();
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  const engine::GameObject* line =
      Child<engine::GameObject>(screen->Context(), "AccountFill_AccountFill");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Child<engine::ui::Text>(*line, "TMP_Account")->text(), "player@example.com");
  EXPECT_TRUE(Child<engine::GameObject>(*line, "Image_TypeIcon")->activeSelf());
  TapCard(*screen, 0);
  ConfirmAccountView* confirm = WaitFor<ConfirmAccountView>();
  ASSERT_NE(confirm, nullptr);

  // The card cannot start a second flow while this one waits for its confirmation.
  ConditionState* condition = ConditionOf(*screen->cards()[0]);
  auto* cardButton = condition->gameObject().GetComponent<engine::ui::Button>();
  // InvokeClick skips the input system. With a tap, the confirmation on top could take the press,
  // and the card's own guard would go untested.
  cardButton->InvokeClick();
  Frame();
  EXPECT_EQ(layers->popups.ChildrenCount(), 2);

  // Two presses of submit (before the popup is gone) pay once.
  auto* submit = Child<engine::ui::Button>(confirm->Context(), "Button_Submit");
  // No frame runs between the two clicks, so the popup is still there for the second. A second
  // deduction would leave -7.5 instead of 2.5.
  submit->InvokeClick();
  submit->InvokeClick();
  Frame();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 2.5);
}

// Tiers 1 and 2 both met with 25 cash: once tier 1 has taken 10, tier 2 (20 cash) is not met,
// whatever its card showed a moment before, and no later step of its flow pays it.
TEST_F(CashOutScreensTest, ACashOutThatTakesCashOtherTiersCountReopensTheirConditions) {
  MeetTierOneAsAReturningPlayer();
  // Level 16 and five ads cover tier 2's other conditions, so from here on only the cash decides
  // whether it is met.
  GameData::SetLevel(16);
  GameData::SetTotalAdCount(5);
  CurrencyManager::AddCurrency(0, 25 - CurrencyManager::GetAmount(0));
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(ConditionOf(*screen->cards()[1])->allDone());

  CashOutTierOne(*screen);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 15);
  EXPECT_FALSE(ConditionOf(*screen->cards()[1])->allDone()) << "the card follows the cash";
  TapCard(*screen, 1);
  EXPECT_NE(WaitFor<VOQGuideMoreView>(), nullptr) << "the tip names what is missing";
  EXPECT_EQ(Top<ConfirmAccountView>(), nullptr);
  TapButton(Top<VOQGuideMoreView>()->Context(), "Button_Later");
  Run(kSettleSeconds);

  // Met when the confirmation opens, not any more when it is submitted.
  CurrencyManager::AddCurrency(0, 10);
  // 15 + 10 = 25 meets tier 2 again. The change is announced by hand so that the open card can
  // take in the new balance before it is tapped.
  CurrencyManager::RaiseChanged();
  TapCard(*screen, 1);
  ConfirmAccountView* confirm = WaitFor<ConfirmAccountView>();
  ASSERT_NE(confirm, nullptr);
  // Back to 15 behind the open confirmation, with no RaiseChanged this time. The submit has to
  // check the conditions anew instead of relying on the check made when the card was tapped.
  CurrencyManager::AddCurrency(0, -10);
  engine::ScopedLogCapture logs;
  TapButton(confirm->Context(), "Button_Submit");
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "no longer meets its conditions"));
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 15);
  EXPECT_EQ(StateOf(*screen, 1), WithdrawState::Condition);
}

// Cancelling must leave cash and requests untouched, and it must also end the flow: while the card
// counts one as under way, a second tap on it would do nothing.
TEST_F(CashOutScreensTest, CancellingTheConfirmationLeavesTheCardOpen) {
  MeetTierOneAsAReturningPlayer();
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  TapCard(*screen, 0);
  ConfirmAccountView* confirm = WaitFor<ConfirmAccountView>();
  ASSERT_NE(confirm, nullptr);
  TapButton(confirm->Context(), "Button_Cancel");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(StateOf(*screen, 0), WithdrawState::Condition);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 12.5);

  TapCard(*screen, 0);  // a new flow may start once the last one ended
  EXPECT_NE(WaitFor<ConfirmAccountView>(), nullptr);
}

TEST_F(CashOutScreensTest, ARefusalReturnsTheCardToItsConditions) {
  MeetTierOneAsAReturningPlayer();
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  CashOutTierOne(*screen);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(StateOf(*screen, 0), WithdrawState::Compelete);

  // The first argument tells whether an answer came at all, the second is the business code. 2001
  // is a refusal, which gives the 10 back: 2.5 + 10 = 12.5.
  sent[0].Answer(true, 2001);
  Frame();
  EXPECT_EQ(StateOf(*screen, 0), WithdrawState::Condition);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 12.5);
  EXPECT_EQ(
      Toasts(),
      (std::vector<std::string>{Localization::GetTranslation("Script/Toast/WithdrawRefused")}));
}

TEST_F(CashOutScreensTest, ReopeningAfterACompletionShowsItWithoutTheCelebration) {
  MeetTierOneAsAReturningPlayer();
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  CashOutTierOne(*screen);
  EXPECT_TRUE(
      Child<engine::GameObject>(screen->Context(), "GameObj_FireworksDisplay")->activeSelf());
  screen->Close();
  Frame();

  screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(StateOf(*screen, 0), WithdrawState::Compelete);
  EXPECT_FALSE(
      Child<engine::GameObject>(screen->Context(), "GameObj_FireworksDisplay")->activeSelf());
  // The fallback is 1, so a 0 can only come from a value that was stored.
  EXPECT_EQ(engine::PlayerPrefs().GetInt("First Completion_1", 1), 0);
}

TEST_F(CashOutScreensTest, OpeningTheScreenSendsAPendingPayoutAgain) {
  ReadyToCashOut(12.5);
  ASSERT_TRUE(CashOut(1));
  // No answer came, so the payout stays pending but is no longer on its way. A request still
  // waiting for its answer would keep the screen from sending it again.
  sent[0].Answer(false, -1);
  const std::string id = sent[0].requestId;
  ASSERT_NE(Open<VOQWithdrawView>(), nullptr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].requestId, id);
}

// Conditions come before the code: it was never passed here, yet the tap opens the tip and no code
// popup.
TEST_F(CashOutScreensTest, UnmetConditionsOpenTheTipWithTheFirstGap) {
  GameData::SetLevel(6);               // level 5 passed: met
  CurrencyManager::AddCurrency(0, 4);  // collect 10: 6 missing
  manager->SetSelectedType(T::PayPal);
  manager->SetAccount(T::PayPal, {T::PayPal, "player@example.com", ""});
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ConditionState* condition = ConditionOf(*screen->cards()[0]);
  EXPECT_FALSE(condition->allDone());
  // The pair holds the kind of condition and how much is missing. Kind 0, the level, is met and
  // passed over; kind 1, the cash, lacks 10 - 4 = 6.
  EXPECT_EQ(condition->FirstGap(), (std::pair<int, int>{1, 6}));

  TapCard(*screen, 0);
  VOQGuideMoreView* tip = WaitFor<VOQGuideMoreView>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Child<engine::ui::Text>(tip->Context(), "TMP_Tips")->text(),
            VOQGuideMoreView::TipText(1, 6));
  EXPECT_NE(VOQGuideMoreView::TipText(1, 6).find('6'), std::string::npos);
  EXPECT_TRUE(Child<engine::GameObject>(tip->Context(), "Image_Card")->activeSelf());
  TapButton(tip->Context(), "Button_Go");
  Frame();
  EXPECT_EQ(layers->popups.ChildrenCount(), 0) << "Go closes the tip and the cash-out screen";
}

TEST_F(CashOutScreensTest, TheTipHidesThePictureWithoutASelectedType) {
  VOQGuideMoreView* tip = Open<VOQGuideMoreView>();
  ASSERT_NE(tip, nullptr);
  // The 10 becomes the target text behind the currency symbol. No type was selected in this test,
  // which is what hides the card picture.
  tip->InitView(nullptr, 10, 0, 3);
  EXPECT_FALSE(Child<engine::GameObject>(tip->Context(), "Image_Card")->activeSelf());
  EXPECT_EQ(Child<engine::ui::Text>(tip->Context(), "Text_Target")->text(),
            CurrencyManager::GetCurrencySymbol() + "10");
  TapButton(tip->Context(), "Button_Later");
  EXPECT_EQ(layers->popups.ChildrenCount(), 0);
}

// Each condition is a kind and a target. Levels show those passed, so level 6 reads 5/5. Cash is
// cut down to whole units: 9.99 shows 9/10 and leaves a gap of 1, not 0.01. A met condition keeps
// its kind and reports a gap of 0.
TEST_F(CashOutScreensTest, ConditionProgressFollowsLevelsAndWholeCash) {
  const struct {
    int level;
    double cash;
    std::vector<int> condition;
    std::string progress;
    bool met;
    std::pair<int, int> gap;
  } cases[] = {
      {6, 0, {0, 5}, "5/5", true, {0, 0}},
      {1, 9.99, {1, 10}, "9/10", false, {1, 1}},
      {1, 10, {1, 10}, "10/10", true, {1, 0}},
  };
  VOQWithdrawView* screen = Open<VOQWithdrawView>();
  ASSERT_NE(screen, nullptr);
  auto* row =
      Child<engine::GameObject>(screen->cards()[0]->gameObject(), "ConditionState_Condition")
          ->Find("Row_0")
          ->GetComponent<WithdrawItemCondition>();
  for (const auto& c : cases) {
    GameData::SetLevel(c.level);
    CurrencyManager::AddCurrency(0, c.cash - CurrencyManager::GetAmount(0));
    row->Init(c.condition);
    EXPECT_EQ(row->UpdateInfo(), c.met) << c.progress;
    EXPECT_EQ(Child<engine::ui::Text>(row->gameObject(), "Text_Condition")->text(), c.progress);
    EXPECT_EQ(row->GetGap(), c.gap) << c.progress;
  }
}

TEST_F(CashOutScreensTest, TheFormChecksTheAccountAndStoresItWithoutSpaces) {
  VOQFillAccountView* form = Open<VOQFillAccountView>();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->toggles().size(), 2u);
  Type(form->Context(), "InputField_AccountFill", "player@");
  TapButton(form->Context(), "Button_Submit");
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(manager->GetAccount(T::PayPal), nullptr) << "an invalid account is not stored";
  EXPECT_EQ(manager->GetSelectedType(), T::None);

  Tap(form->toggles()[1]->gameObject());  // Pix
  EXPECT_EQ(form->currentType(), T::Pix);
  EXPECT_TRUE(Child<engine::GameObject>(form->Context(), "InputField_NameFill")->activeSelf());
  auto* account = Child<engine::ui::InputField>(form->Context(), "InputField_AccountFill");
  // SetText replaces the whole content, whatever is left from the PayPal attempt. The spaces in
  // the number are removed on storing, while the one inside the name stays.
  account->SetText("123 456 789 00");
  Type(form->Context(), "InputField_NameFill", "Ana Souza");
  TapButton(form->Context(), "Button_Submit");
  const auto stored = manager->GetAccount(T::Pix);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->account, "12345678900");
  EXPECT_EQ(stored->name, "Ana Souza");
  EXPECT_EQ(manager->GetSelectedType(), T::Pix);
  const std::vector<std::string> rows = Rows("redeem_user_submit");
  // The single row comes from the accepted form; the refused one wrote none. It must hold the
  // number neither as stored nor as typed.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].find("12345678900"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].find("456 789"), std::string::npos) << rows[0];
}

// Toggles stand two to a row: 1 takes one row, 3 and 4 take two, 5 takes three. A further row adds
// 150, which gives 550, 700 and 850. Pix needs 100 more at each count, and its form has the name
// field as well.
TEST_F(CashOutScreensTest, TheFormsBackgroundGrowsByRowsOfTwo) {
  const struct {
    size_t offered;
    float other, pix;
  } cases[] = {{3, 700, 800}, {4, 700, 800}, {5, 850, 950}, {1, 550, 650}};
  for (const auto& c : cases) {
    EXPECT_EQ(VOQFillAccountView::BackgroundHeight(c.offered, T::PayPal), c.other) << c.offered;
    EXPECT_EQ(VOQFillAccountView::BackgroundHeight(c.offered, T::Pix), c.pix) << c.offered;
  }
  // PayPal needs a full address with nothing around it: text before it or a line break after it
  // fails. Pix accepts 123 as an account but also asks for a name, so it fails alone and passes
  // with Ana.
  const struct {
    T type;
    std::string account, name;
    bool valid;
  } forms[] = {{T::PayPal, "player@example.com", "", true},
               {T::PayPal, "a@b", "", false},
               {T::PayPal, "x player@example.com", "", false},
               {T::PayPal, "player@example.com\nx", "", false},
               {T::Pix, "123", "", false},
               {T::Pix, "123", "Ana", true},
               {T::PagBank, " ", "", true},
               {T::PagBank, "", "", false}};
  for (const auto& f : forms)
    EXPECT_EQ(VOQFillAccountView::IsValid(f.type, f.account, f.name), f.valid) << f.account;
}

TEST_F(CashOutScreensTest, TheCodeHasFourDigitsAndStaysBelow9999) {
  VOQVerificationCodeView* view = Open<VOQVerificationCodeView>();
  ASSERT_NE(view, nullptr);
  // The set is ordered, so its first and last elements are the smallest and largest codes drawn.
  // Four characters and a value of at least 1000 together rule out a leading zero.
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    view->MakeCode();
    ASSERT_EQ(view->code().size(), 4u) << view->code();
    seen.insert(std::stoi(view->code()));
  }
  EXPECT_GE(*seen.begin(), 1000);
  EXPECT_LE(*seen.rbegin(), 9998);

  auto* picture = Child<engine::GameObject>(view->Context(), "Image_VerificationCode");
  // Starting from 0, each digit must lie further right than the one before, which keeps the code
  // readable in order. Only the first and last positions have bounds of their own.
  float previous = 0;
  for (size_t i = 0; i < 4; ++i) {
    const float x =
        picture->children()[i]->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    EXPECT_GT(x, previous);
    previous = x;
    if (i == 0) {
      EXPECT_TRUE(x >= 40 && x <= 69) << x;
    }
  }
  EXPECT_TRUE(previous >= 100 && previous <= 216) << previous;
}

TEST_F(CashOutScreensTest, OnlyFourCharactersEnableConfirmAndAWrongCodeKeepsThePopup) {
  std::vector<ViewStatus> statuses;
  VOQVerificationCodeView* view =
      Open<VOQVerificationCodeView>([&](ViewStatus s) { statuses.push_back(s); });
  ASSERT_NE(view, nullptr);
  auto* confirm = Child<engine::ui::Button>(view->Context(), "Button_Confirm");
  auto* field = Child<engine::ui::InputField>(view->Context(), "InputField_VerificationCode");
  for (const std::string text : {"123", "12345", ""}) {
    field->SetText(text);
    EXPECT_FALSE(confirm->interactable()) << text;
  }
  // 1000 is itself a possible code, so the wrong one is 1001 in that case and 1000 otherwise.
  const std::string wrong = view->code() == "1000" ? "1001" : "1000";
  field->SetText(wrong);
  EXPECT_TRUE(confirm->interactable());
  const std::string code = view->code();
  TapButton(view->Context(), "Button_Confirm");
  EXPECT_EQ(Top<VOQVerificationCodeView>(), view);
  EXPECT_EQ(view->code(), code) << "the same code stays";
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(statuses.back(), ViewStatus::BusinessFailed);
}

}  // namespace
}  // namespace game::testing
