#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/play/currency_manager.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "sdk/analytics/big_data_manager.h"
#include "sdk/net/server_time_mgr.h"
#include "tests/sdk/analytics/store_fixture.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

// The shipped shape of the "withdraw" section: tier 1 is reached in a first sitting.
inline WithdrawConfig SampleWithdrawConfig() {
  WithdrawConfig config;
  config.withdrawList = {{1, 10, true, {{0, 5}, {1, 10}}},
                         {2, 20, false, {{0, 15}, {1, 20}, {2, 5}}},
                         {3, 50, false, {{0, 30}, {1, 50}, {2, 15}, {3, 3}}}};
  config.withdrawTypeOfCountry = {{"US", {WithdrawType::PayPal, WithdrawType::Pix}},
                                  {"BR", {WithdrawType::Pix, WithdrawType::PagBank}}};
  config.guideLevel = 3;
  return config;
}

// A payout the test answers by hand.
struct SentPayout {
  VOQ::WithdrawRequest request;
  std::string requestId;
  VOQ::OnBusinessAnswer done;

  void Answer(bool answered, int code) const {
    VOQ::BusinessAnswer answer;
    answer.answered = answered;
    answer.code = code;
    done(answer);
  }
};

// Fresh preferences, cash, analytics rows kept in memory, and a cash-out manager over the
// sample configuration whose payouts wait for the test's answer. Restart() is a new process on
// the same preferences.
class CashOutTest : public ::testing::Test {
 protected:
  CashOutTest() {
    VOQ::BigDataManager::Dispose();
    VOQ::BigDataManager::UseSettings(
        {eventFile_, {}, {}, [this] { return &device_; }, {}, false, {}});
    VOQ::ServerTimeMgr::SetServerTime("2026-12-30 12:00:00");
    Restart();
  }
  ~CashOutTest() override {
    WithdrawManager::Instance()->clear();
    CurrencyManager::Reset();
    VOQ::BigDataManager::Dispose();
    VOQ::BigDataManager::UseSettings({});
  }

  void Restart() {
    sent.clear();
    WithdrawManager::Instance()->clear();
    CurrencyManager::Reset();
    prefs_.Reopen();
    CurrencyManager::InitCurrencies(std::nullopt, "en", "US");
    manager = WithdrawManager::Instance();
    manager->UseConfig(SampleWithdrawConfig());
    manager->SetPayoutSender([this](const VOQ::WithdrawRequest& request,
                                    const std::string& requestId, VOQ::OnBusinessAnswer done) {
      sent.push_back({request, requestId, std::move(done)});
    });
  }

  // A PayPal account selected and the cash the tier's Collect condition asks for, and more.
  void ReadyToCashOut(double cash = 12.5, WithdrawType type = WithdrawType::PayPal,
                      std::string account = "player@example.com", std::string name = "") {
    CurrencyManager::AddCurrency(0, cash);
    manager->SetSelectedType(type);
    manager->SetAccount(type, {type, std::move(account), std::move(name)});
  }
  bool CashOut(int tier) {
    manager->SetSubmitInfo(tier);
    return manager->CompleteTier(tier);
  }

  // The analytics rows of event `name` so far.
  std::vector<std::string> Rows(const std::string& name) const {
    std::vector<std::string> rows;
    for (const VOQ::BigDataFinalData& row : VOQ::BigDataManager::getInstance()->PendingRows())
      if (row.logs.find(name) != std::string::npos) rows.push_back(row.logs);
    return rows;
  }

  std::shared_ptr<WithdrawManager> manager;
  std::vector<SentPayout> sent;

 private:
  VOQ::testing::TempPlayerPrefs prefs_;
  VOQ::testing::FakeDevice device_;
  test_support::TempFolder folder_{"cashout-test"};
  const std::filesystem::path eventFile_ = folder_ / "events.dat";
};

}  // namespace game::testing
