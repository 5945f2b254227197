/*
 * Checks the withdraw manager without any screen: tier records, accounts per payment type and the
 * life of a payout. ReadyToCashOut sets up cash and an account; CashOut deducts the amount, saves
 * the order and hands the request to a sender, which collects it in `sent`. Answer then plays the
 * reply, and the payout is paid, is refused with the cash given back, or stays pending to be sent
 * again. Restart builds the manager anew from the stored preferences and empties `sent`, so what a
 * test reads afterwards had been saved.
 */
#include "game/screens/cashout/withdraw_manager.h"

#include <gtest/gtest.h>

#include <locale>
#include <nlohmann/json.hpp>
#include <string>

#include "cashout_fixture.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"
#include "game/screens/cashout/withdraw_item.h"
#include "sdk/core/encrypted_prefs.h"
#include "sdk/webads/waterfall_h5_manager.h"

namespace game::testing {
namespace {

using Step = WithdrawManager::PayoutStep;

// Serialises through ordered_json, then returns a plain json, whose objects compare by member and
// not by order. Two bodies are equal when their members and values agree.
nlohmann::json Body(const VOQ::WithdrawRequest& request) {
  nlohmann::ordered_json json;
  to_json(json, request);
  return json;
}

TEST_F(CashOutTest, AFreshRecordIsCreatedWithTheTiersAmountAndSaved) {
  const std::optional<WithdrawData> record = manager->GetRecord(3);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->id, 3);
  EXPECT_EQ(record->amount, 50);
  EXPECT_EQ(record->state, WithdrawState::Condition);
  EXPECT_EQ(record->accountInfo, nullptr);
  EXPECT_EQ(record->withdrawalTime, WithdrawData::DateTime{});
  EXPECT_FALSE(record->payout);

  Restart();
  manager->UseConfig(std::nullopt);  // the stored record is read, not made again
  const std::optional<WithdrawData> reread = manager->GetRecord(3);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->amount, 50);
}

TEST_F(CashOutTest, TheWatchConditionCountsVideosAndWebAdsShown) {
  GameData::SetTotalAdCount(3);
  VOQ::WaterfallH5Manager::SetH5OpenCount(2);
  EXPECT_EQ(WithdrawItemCondition::Progress(static_cast<int>(ConditionKind::Watch)), 5);
}

TEST_F(CashOutTest, UnknownTiersHaveNoRecord) {
  engine::ScopedLogCapture logs;
  EXPECT_FALSE(manager->GetRecord(99));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "no tier 99"));
  EXPECT_FALSE(manager->CompleteTier(99));
}

TEST_F(CashOutTest, ACopyChangedWithoutSaveRecordLeavesTheStoreAlone) {
  // GetRecord hands out a copy, so a change counts only after SaveRecord. What is saved then wins
  // over the configured amount: 999 replaces 10.
  std::optional<WithdrawData> copy = manager->GetRecord(1);
  copy->state = WithdrawState::Compelete;
  copy->amount = 999;
  EXPECT_EQ(manager->GetRecord(1)->state, WithdrawState::Condition);
  EXPECT_EQ(manager->GetRecord(1)->amount, 10);

  manager->SaveRecord(*copy);
  EXPECT_EQ(manager->GetRecord(1)->amount, 999);
}

TEST_F(CashOutTest, NoSelectedTypeReadsAsNoneAndItsAccountKey) {
  EXPECT_EQ(manager->GetSelectedType(), WithdrawType::None);
  EXPECT_EQ(manager->GetAccount(WithdrawType::None), nullptr);
  manager->SetAccount(WithdrawType::None, {WithdrawType::None, "x", ""});
  EXPECT_TRUE(engine::PlayerPrefs().HasKey(VOQ::EncryptedPrefs::StoredKey("None_Account")));
  ASSERT_NE(manager->GetAccount(WithdrawType::None), nullptr);

  manager->SetSelectedType(WithdrawType::Pix);
  manager->SetAccount(WithdrawType::Pix, {WithdrawType::Pix, "12345678900", "Ana"});
  Restart();
  EXPECT_EQ(manager->GetSelectedType(), WithdrawType::Pix);
  EXPECT_EQ(engine::PlayerPrefs().GetString("CurSelectType"), "Pix");
  const auto account = manager->GetAccount(WithdrawType::Pix);
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->account, "12345678900");
  EXPECT_EQ(account->name, "Ana");
}

TEST_F(CashOutTest, PaymentTypesFollowTheCountryElseTheFirstEntry) {
  using T = WithdrawType;
  EXPECT_EQ(manager->GetSupportedTypes("US"), (std::vector<T>{T::PayPal, T::Pix}));
  EXPECT_EQ(manager->GetSupportedTypes("BR"), (std::vector<T>{T::Pix, T::PagBank}));
  EXPECT_EQ(manager->GetSupportedTypes("FR"), (std::vector<T>{T::PayPal, T::Pix}));
  EXPECT_EQ(manager->GetSupportedTypes("us"), (std::vector<T>{T::PayPal, T::Pix}))
      << "countries match exactly";
}

TEST_F(CashOutTest, PaymentTypeTextsOutsideTheTableAreError) {
  using T = WithdrawType;
  const std::vector<std::pair<T, std::string>> cases = {
      {T::DANA, "payerMax-DANA"}, {T::PagBank, "payerMax-PagBank"},
      {T::PayPal, "Paypal"},      {T::Pix, "payerMax-PIX"},
      {T::QlWl, "QlWl"},          {T::Sberbank, "Sberbank"},
      {T::Visa, "error"},         {T::CashApp, "error"},
      {T::None, "error"}};
  for (const auto& [type, text] : cases) EXPECT_EQ(PaymentTypeText(type), text);

  ReadyToCashOut(12.5, T::Visa, "4111111111111111");
  ASSERT_TRUE(CashOut(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.zhifufangshi, "error");
}

TEST_F(CashOutTest, TheAmountTextKeepsAPointInADecimalCommaLocale) {
  // Overrides only the decimal point and inherits the rest, so a formatter that follows the global
  // locale would write 12,5.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The new locale owns the facet and deletes it, so there is no delete here. global() returns the
  // locale it replaces, which is kept for the restore below.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  EXPECT_EQ(PayoutAmountText(12.5), "12.5");
  EXPECT_EQ(PayoutAmountText(3), "3");
  EXPECT_EQ(PayoutAmountText(0.1 + 0.2), "0.3");
  // The global locale belongs to the whole process, so it is put back for the tests that follow.
  // The checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
  std::locale::global(previous);
}

// An address keeps its first character and its domain; other accounts keep their last four
// characters. For 1234 those would be the entire account, so only the stars remain. An empty
// account has nothing to hide and stays empty.
TEST_F(CashOutTest, AccountsAreMaskedForEvents) {
  EXPECT_EQ(MaskedAccount("player@example.com"), "p***@example.com");
  EXPECT_EQ(MaskedAccount("12345678900"), "***8900");
  EXPECT_EQ(MaskedAccount("1234"), "***");
  EXPECT_EQ(MaskedAccount(""), "");
}

TEST_F(CashOutTest, ACashOutDeductsCompletesAndSavesTheOrderBeforeItIsSent) {
  ReadyToCashOut(12.5);
  std::vector<std::pair<int, Step>> steps;
  manager->AddPayoutListener([&](int tier, double, Step step) { steps.emplace_back(tier, step); });
  // What the file holds at the moment the request goes out.
  std::optional<std::string> onDiskAtSend;
  manager->SetPayoutSender([&](const VOQ::WithdrawRequest& request, const std::string& id,
                               VOQ::OnBusinessAnswer done) {
    // A second Prefs opened on the same file reads what is on disk, not what the running one holds
    // in memory. Equal strings mean that the deduction and the order were written before the send,
    // so a crash right after it loses neither.
    const std::unique_ptr<engine::Prefs> disk = engine::Prefs::Open(engine::PlayerPrefs().file());
    onDiskAtSend = disk->GetString(VOQ::EncryptedPrefs::StoredKey("Currency"));
    EXPECT_EQ(disk->GetString(VOQ::EncryptedPrefs::StoredKey("Currency")),
              engine::PlayerPrefs().GetString(VOQ::EncryptedPrefs::StoredKey("Currency")));
    EXPECT_EQ(disk->GetString(VOQ::EncryptedPrefs::StoredKey("withdrawData")),
              engine::PlayerPrefs().GetString(VOQ::EncryptedPrefs::StoredKey("withdrawData")));
    sent.push_back({request, id, std::move(done)});
  });

  ASSERT_TRUE(CashOut(1));
  ASSERT_TRUE(onDiskAtSend);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 2.5);
  const WithdrawData record = *manager->GetRecord(1);
  EXPECT_EQ(record.state, WithdrawState::Compelete);
  ASSERT_TRUE(record.payout);
  EXPECT_EQ(record.payout->status, PayoutStatus::Pending);
  EXPECT_EQ(record.payout->deducted, 10);
  EXPECT_EQ(record.payout->requestId.size(), 36u);
  ASSERT_NE(record.accountInfo, nullptr);
  EXPECT_NE(record.withdrawalTime, WithdrawData::DateTime{});

  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].requestId, record.payout->requestId);
  const nlohmann::json body = Body(sent[0].request);
  EXPECT_EQ(body["zichanleixing"], 8);
  EXPECT_EQ(body["tixianleixing"], 7);
  EXPECT_EQ(body["total"], 10.0);
  EXPECT_EQ(body["zhifufangshi"], "Paypal");
  EXPECT_EQ(body["shoukuanzhanghao"], "player@example.com");
  EXPECT_EQ(body["shoukuanren"], "");
  EXPECT_EQ(body["disanfangzhanghuleixing"], "");
  EXPECT_EQ(body["gerenshibiehao"], "");
  EXPECT_EQ(steps, (std::vector<std::pair<int, Step>>{{1, Step::Requested}}));
  EXPECT_EQ(Rows("redeem_suc").size(), 1u);
}

TEST_F(CashOutTest, PixSendsTheNameTheAccountTypeAndThePersonalNumber) {
  ReadyToCashOut(12.5, WithdrawType::Pix, "12345678900", "Ana Souza");
  ASSERT_TRUE(CashOut(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.zhifufangshi, "payerMax-PIX");
  EXPECT_EQ(sent[0].request.shoukuanren, "Ana Souza");
  // Pix fills three members that a PayPal request leaves empty: the name, the C and the personal
  // number, which is the account text itself.
  EXPECT_EQ(sent[0].request.disanfangzhanghuleixing, "C");
  EXPECT_EQ(sent[0].request.gerenshibiehao, "12345678900");
}

TEST_F(CashOutTest, OtherTypesSendNoNameEvenWhenOneWasTyped) {
  ReadyToCashOut(12.5, WithdrawType::PayPal, "player@example.com", "Typed For Pix");
  ASSERT_TRUE(CashOut(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.shoukuanren, "");
}

TEST_F(CashOutTest, ACompletedTierIsNotCompletedTwice) {
  // 30 leaves 20 after the first cash-out, enough for another 10. The second one is therefore
  // turned down for the tier's state and not for lack of cash.
  ReadyToCashOut(30);
  ASSERT_TRUE(CashOut(1));
  engine::ScopedLogCapture logs;
  EXPECT_FALSE(manager->CompleteTier(1));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "tier 1 is already cashed out"));
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 20);
}

TEST_F(CashOutTest, ATierWithoutAnAccountIsNotCashedOut) {
  CurrencyManager::AddCurrency(0, 12.5);
  manager->SetSubmitInfo(1);
  EXPECT_FALSE(manager->CompleteTier(1));
  EXPECT_TRUE(sent.empty());
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 12.5);
}

TEST_F(CashOutTest, ATierAskingForMoreCashThanTheBalanceHoldsIsNotCashedOut) {
  // 0.01 short of 10: the balance is compared without rounding it up. A cash-out turned down here
  // leaves cash, record and requests as they were.
  ReadyToCashOut(9.99);
  engine::ScopedLogCapture logs;
  EXPECT_FALSE(CashOut(1));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "more cash than the balance holds"));
  EXPECT_TRUE(sent.empty());
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 9.99);
  EXPECT_EQ(manager->GetRecord(1)->state, WithdrawState::Condition);
}

TEST_F(CashOutTest, CodeZeroMarksThePayoutPaid) {
  ReadyToCashOut(12.5);
  std::vector<Step> steps;
  manager->AddPayoutListener([&](int, double, Step step) { steps.push_back(step); });
  ASSERT_TRUE(CashOut(1));
  sent[0].Answer(true, 0);
  // The first answer settles the payout. If this one still counted, it would give 10 back and
  // reopen a tier that has been paid.
  sent[0].Answer(true, 2001);  // a second call of the handler changes nothing

  EXPECT_EQ(steps, (std::vector<Step>{Step::Requested, Step::Paid}));
  EXPECT_EQ(manager->GetRecord(1)->payout->status, PayoutStatus::Paid);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 2.5);
  const std::vector<std::string> rows = Rows("paypal_ID");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("p***@example.com"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].find("player@example.com"), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find("\"reason\":\"10\""), std::string::npos) << rows[0];

  Restart();
  manager->ResendPendingPayouts();
  EXPECT_TRUE(sent.empty()) << "a paid payout is not sent again";
}

TEST_F(CashOutTest, ARefusalGivesTheCashBackAndOpensTheTierOnce) {
  ReadyToCashOut(12.5);
  std::vector<Step> steps;
  manager->AddPayoutListener([&](int, double, Step step) { steps.push_back(step); });
  ASSERT_TRUE(CashOut(1));
  const std::string firstId = sent.at(0).requestId;
  sent[0].Answer(true, 2001);
  // The repeat must not pay back again, or the balance would be 22.5.
  sent[0].Answer(true, 2001);

  EXPECT_EQ(steps, (std::vector<Step>{Step::Requested, Step::Refused}));
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 12.5);
  // The cash given back was earned once: the lifetime total the reward bands read stays put.
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 12.5);
  const WithdrawData record = *manager->GetRecord(1);
  EXPECT_EQ(record.state, WithdrawState::Condition);
  EXPECT_FALSE(record.payout);
  const std::vector<std::string> rows = Rows("paypal_fail");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("p***@example.com"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].find("player@example.com"), std::string::npos) << rows[0];

  Restart();
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 12.5);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 12.5);
  EXPECT_EQ(manager->GetRecord(1)->state, WithdrawState::Condition);
  // The tier can be cashed out again, under a new request id.
  ASSERT_TRUE(CashOut(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].requestId, firstId);
}

TEST_F(CashOutTest, NoDecisionKeepsThePayoutPendingAndResendsTheSameRequest) {
  // No answer at all, and business codes that say nothing about the payout itself.
  for (const auto& [answered, code] :
       std::vector<std::pair<bool, int>>{{false, -1}, {true, 1005}, {true, 5000}}) {
    SCOPED_TRACE(::testing::Message() << "answered " << answered << " code " << code);
    // Restart empties `sent` but keeps the stored data, so only the first pass cashes out. The
    // next two find that payout still pending and send it again. The cash is taken once and stays
    // at 2.5 through all three.
    Restart();
    if (manager->GetRecord(1)->state == WithdrawState::Condition) {
      ReadyToCashOut(12.5);
      ASSERT_TRUE(CashOut(1));
    } else {
      manager->ResendPendingPayouts();
    }
    ASSERT_EQ(sent.size(), 1u);
    const std::string id = sent[0].requestId;
    const nlohmann::json body = Body(sent[0].request);
    std::vector<Step> steps;
    manager->AddPayoutListener([&](int, double, Step step) { steps.push_back(step); });
    sent[0].Answer(answered, code);
    EXPECT_EQ(steps, (std::vector<Step>{Step::Pending}));
    EXPECT_EQ(manager->GetRecord(1)->payout->status, PayoutStatus::Pending);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 2.5);

    manager->ResendPendingPayouts();  // the screen opens
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].requestId, id);
    EXPECT_EQ(Body(sent[1].request), body) << "the same request, random member included";
    // The request sent just before is still unanswered, and that blocks another send. An answer
    // without a decision lifts the block, as the resend above shows.
    manager->ResendPendingPayouts();
    EXPECT_EQ(sent.size(), 2u) << "not sent again while one is on its way";

    // Being on its way is known only to the running manager. A restart forgets it, so the payout
    // goes out again although the last request had no answer.
    Restart();  // the next start sends it again too
    manager->ResendPendingPayouts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].requestId, id);
    EXPECT_EQ(Body(sent[0].request), body);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 2.5);
  }
}

TEST_F(CashOutTest, AnAnswerAfterARestartIsIgnored) {
  ReadyToCashOut(12.5);
  ASSERT_TRUE(CashOut(1));
  // A copy, because Restart empties `sent`. Its handler outlives the manager that made it and must
  // not act on the new one: a refusal that counted would raise 2.5 to 12.5 and reopen the tier.
  const SentPayout lost = sent.at(0);
  Restart();
  lost.Answer(true, 2001);  // the old process's answer arrives after it is gone
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 2.5);
  EXPECT_EQ(manager->GetRecord(1)->state, WithdrawState::Compelete);
}

TEST_F(CashOutTest, AccountsNeverReachTheLog) {
  // Capturing starts before the account is set, and the flow covers a send, a lost answer, a
  // resend and a refusal, so the messages of all these steps are searched.
  engine::ScopedLogCapture logs;
  ReadyToCashOut(30, WithdrawType::Pix, "98765432100", "Maria Lima");
  ASSERT_TRUE(CashOut(1));
  sent[0].Answer(false, -1);
  manager->ResendPendingPayouts();
  sent[1].Answer(true, 2001);
  for (const auto& [level, message] : logs.messages()) {
    EXPECT_EQ(message.find("98765432100"), std::string::npos) << message;
    EXPECT_EQ(message.find("Maria"), std::string::npos) << message;
  }
}

TEST_F(CashOutTest, DamagedRecordsAreKeptAside) {
  // The text is stored in the usual encrypted way but is not valid JSON, so it can be read back
  // and fails only when parsed.
  VOQ::EncryptedPrefs::SetEncryptedString("withdrawData", "[{not json");
  engine::ScopedLogCapture logs;
  Restart();
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "damaged"));
  const std::string kept = engine::PlayerPrefs().GetString("withdrawData.damaged");
  // The copy holds the stored string as it was, still encrypted. It is compared before GetRecord
  // below writes a new list over the original.
  EXPECT_EQ(kept, engine::PlayerPrefs().GetString(VOQ::EncryptedPrefs::StoredKey("withdrawData")));
  manager->GetRecord(1);  // the list is written again; the damaged text stays
  EXPECT_EQ(engine::PlayerPrefs().GetString("withdrawData.damaged"), kept);
}

}  // namespace
}  // namespace game::testing
