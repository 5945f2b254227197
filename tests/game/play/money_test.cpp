#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "game/play/currency_manager.h"
#include "game/play/money_format.h"
#include "tests/sdk/core/temp_prefs.h"

namespace game {
namespace {

TEST(RoundMoneyTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double x;
    int digits;
    double expected;
  };
  for (const Case& c : {Case{0.125, 2, 0.12}, Case{0.135, 2, 0.14}, Case{0.375, 2, 0.38},
                        Case{2.5, 0, 2}, Case{3.5, 0, 4}, Case{-0.125, 2, -0.12},
                        Case{1e16 + 0.5, 2, 1e16 + 0.5}, Case{1.23456, 3, 1.235}})
    EXPECT_DOUBLE_EQ(RoundMoney(c.x, c.digits), c.expected) << c.x << " to " << c.digits;
  EXPECT_THROW(RoundMoney(1, 16), std::out_of_range);
  EXPECT_THROW(RoundMoney(1, -1), std::out_of_range);
}

TEST(RoundMoneyTest, NumberTextHasNoTrailingZeros) {
  EXPECT_EQ(MoneyNumberText(12.5), "12.5");
  EXPECT_EQ(MoneyNumberText(3.0), "3");
  EXPECT_EQ(MoneyNumberText(0.1 + 0.2), "0.3");
  EXPECT_EQ(MoneyNumberText(-0.0), "0");
}

class MoneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrencyManager::Reset();
    engine::SharedRandom().Seed(3);
  }
  void TearDown() override { CurrencyManager::Reset(); }

  static CurrencyConfig Config() {
    CurrencyConfig config;
    config.countryExchanges = {{"US,en", 1, "$"}, {"BR,pt,es", 5, "R$"}, {"ID", 15000, "Rp"}};
    config.typeConfigs = {{2, 0}, {0, 5}};
    return config;
  }

  VOQ::testing::TempPlayerPrefs prefs;
};

TEST_F(MoneyTest, AdditionsRoundAndOnlyGainsRaiseTheTotal) {
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  int done = 0;
  CurrencyManager::AddCurrency(0, 0.125, [&] { ++done; });
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 0.12);
  CurrencyManager::AddCurrency(0, 0.135);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 0.26);
  CurrencyManager::AddCurrency(0, -0.5);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), -0.24);  // nothing clamps a deduction
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 0.26);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(MoneyFormat::GetCashTextWithIcon(), "<sprite=0>-0.24");

  // Amounts and totals are kept across a restart.
  prefs.Reopen();
  CurrencyManager::Reset();
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), -0.24);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 0.26);
}

TEST_F(MoneyTest, DigitsComeFromTheTypeConfigurationElseTwo) {
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  EXPECT_EQ(CurrencyManager::GetDigits(0), 2);
  EXPECT_EQ(CurrencyManager::GetDigits(5), 0);
  EXPECT_EQ(CurrencyManager::GetDigits(7), 2);
  CurrencyManager::AddCurrency(5, 2.5);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(5), 2);
  EXPECT_EQ(MoneyFormat::FormatWithIcon(1.005, 7), "<sprite=0>1");  // 1.005 is below the half

  // No "currency" section at all: cash still shows and adds with 2 digits.
  CurrencyManager::InitCurrencies(std::nullopt, "en", "US");
  EXPECT_EQ(CurrencyManager::GetDigits(0), 2);
  EXPECT_EQ(CurrencyManager::GetDigits(5), 2);
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "");
}

TEST_F(MoneyTest, SymbolMatchesLanguageThenCountryThenFirstEntry) {
  struct Case {
    const char* language;
    const char* country;
    const char* symbol;
  };
  for (const Case& c : {Case{"es", "US", "R$"}, Case{"pt-BR", "ID", "Rp"}, Case{"fr", "FR", "$"},
                        Case{"pt", "", "R$"}}) {
    CurrencyManager::InitCurrencies(Config(), c.language, c.country);
    EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), c.symbol) << c.language << " " << c.country;
  }
  CurrencyConfig none = Config();
  none.countryExchanges.clear();
  CurrencyManager::InitCurrencies(none, "en", "US");
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "");
}

TEST_F(MoneyTest, RollRewardPicksTheBandOfTheLifetimeTotal) {
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  const std::vector<RewardTier> withCatchAll = {{10, 1, 0.2f}, {-1, 0.5, 0}};
  CurrencyManager::AddCurrency(0, 9.99);
  for (int i = 0; i < 50; ++i) {
    const double reward = MoneyFormat::RollReward(withCatchAll);
    EXPECT_GE(reward, 0.8);
    EXPECT_LE(reward, 1.2);
  }
  CurrencyManager::AddCurrency(0, 0.01);  // lifetime 10: the catch-all band
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward(withCatchAll), 0.5);
  CurrencyManager::AddCurrency(0, -10);  // spending does not move the band back
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward(withCatchAll), 0.5);

  CurrencyManager::AddCurrency(0, 15);  // lifetime 25, above every bound: the last band
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward({{10, 3, 0}, {20, 2, 0}}), 2);
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward({}), 0);
}

TEST_F(MoneyTest, ChangedListenersAreKeptOnce) {
  static int calls = 0;
  calls = 0;
  const CurrencyManager::Callback listener = +[] { ++calls; };
  CurrencyManager::SubscribeChanged(listener);
  CurrencyManager::SubscribeChanged(listener);
  CurrencyManager::RaiseChanged();
  EXPECT_EQ(calls, 1);
  CurrencyManager::UnsubscribeChanged(listener);
  CurrencyManager::RaiseChanged();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
