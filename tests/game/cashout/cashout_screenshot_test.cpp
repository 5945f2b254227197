#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cashout_screen_fixture.h"
#include "game/screens/cashout/confirm_account_view.h"
#include "game/screens/cashout/voq_fill_account_view.h"
#include "game/screens/cashout/voq_guide_more_view.h"
#include "game/screens/cashout/voq_verification_code_view.h"
#include "game/screens/cashout/voq_withdraw_view.h"
#include "game/screens/guide/guide_components.h"
#include "tests/support/reference_image.h"

namespace game::testing {
namespace {

std::filesystem::path Reference(const std::string& name) {
  return std::filesystem::path(MATCHVAULT_TEST_DATA) / "screens" / (name + ".png");
}

// Each cash-out screen as a player sees it: the first tier ready with a PayPal account, the
// others showing their progress.
class CashOutScreenshotTest : public CashOutScreenTest {
 protected:
  CashOutScreenshotTest() : CashOutScreenTest(/*rendering=*/true) {
    GameData::SetLevel(6);
    CurrencyManager::AddCurrency(0, 12.5);
    manager->SetSelectedType(WithdrawType::PayPal);
    manager->SetAccount(WithdrawType::PayPal, {WithdrawType::PayPal, "player@example.com", ""});
  }
  ::testing::AssertionResult Matches(const std::string& name) {
    frames.Step(0.5);  // past every opening animation; one full software render
    return engine::testing::MatchesReferenceImage(renderer.target(), Reference(name));
  }
};

TEST_F(CashOutScreenshotTest, CashOutScreen) {
  ASSERT_NE(Open<VOQWithdrawView>(), nullptr);
  EXPECT_TRUE(Matches("cashout_view"));
}

// The guide's second step, drawn over the cash-out screen with its hole on the first card.
TEST_F(CashOutScreenshotTest, CardGuideOverTheCashOutScreen) {
  RegisterGuideComponents(registry);
  GameData::SetGuideWithdraw(false);
  ASSERT_NE(Open<VOQWithdrawView>(), nullptr);
  Run(0.5);  // the hole closes onto the card
  EXPECT_TRUE(Matches("cashout_card_guide"));
}

TEST_F(CashOutScreenshotTest, AccountForm) {
  VOQFillAccountView* form = Open<VOQFillAccountView>();
  ASSERT_NE(form, nullptr);
  Type(form->Context(), "InputField_AccountFill", "player@example.com");
  EXPECT_TRUE(Matches("cashout_account_form"));
}

TEST_F(CashOutScreenshotTest, Confirmation) {
  ASSERT_NE(Open<ConfirmAccountView>(), nullptr);
  EXPECT_TRUE(Matches("cashout_confirmation"));
}

TEST_F(CashOutScreenshotTest, VerificationCode) {
  ASSERT_NE(Open<VOQVerificationCodeView>(), nullptr);
  EXPECT_TRUE(Matches("cashout_verification_code"));
}

TEST_F(CashOutScreenshotTest, ConditionsNotDone) {
  VOQGuideMoreView* tip = Open<VOQGuideMoreView>();
  ASSERT_NE(tip, nullptr);
  tip->InitView(nullptr, 20, 0, 9);
  EXPECT_TRUE(Matches("cashout_conditions_not_done"));
}

}  // namespace
}  // namespace game::testing
