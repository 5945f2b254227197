/*
 * Checks money handling: rounding and number text, the per-type balances and lifetime totals of
 * CurrencyManager, and the texts and rewards MoneyFormat derives from them. Most tests configure
 * the static manager with InitCurrencies, change amounts, then compare what it reports or what
 * lands in the preferences. A restart is played by reopening the temporary store and calling
 * Reset, in that order, so that the next read has to load from storage. Damaged entries are
 * planted directly under their stored key, beneath the manager, to see how loading copes with
 * them.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/random/random.h"
#include "game/play/currency_manager.h"
#include "game/play/game_data.h"
#include "game/play/money_format.h"
#include "sdk/core/encrypted_prefs.h"
#include "sdk/core/prefs_cipher.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/support/allocation_counter.h"

namespace game {
namespace {

// Rounding is half to even: 0.125 lies exactly between 0.12 and 0.13 and goes to the even 2, while
// 0.375 goes up to the even 8. With 0 digits, 2.5 gives 2 but 3.5 gives 4. At 1e16 neighbouring
// doubles are 2 apart, so there are no cents left to round and the value must come back unchanged.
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
  // Digits outside the accepted range throw instead of being clamped; 16 and -1 lie beyond either
  // end.
  EXPECT_THROW(RoundMoney(1, 16), std::out_of_range);
  EXPECT_THROW(RoundMoney(1, -1), std::out_of_range);
}

TEST(RoundMoneyTest, NumberTextHasNoTrailingZeros) {
  EXPECT_EQ(MoneyNumberText(12.5), "12.5");
  EXPECT_EQ(MoneyNumberText(3.0), "3");
  // The sum is 0.30000000000000004 as a double, so the text must hide binary noise and not print
  // the exact value.
  EXPECT_EQ(MoneyNumberText(0.1 + 0.2), "0.3");
  // Negative zero loses its sign, otherwise a balance could show as "-0".
  EXPECT_EQ(MoneyNumberText(-0.0), "0");
}

class MoneyTest : public ::testing::Test {
 protected:
  // The manager's state is static and outlives a test, so it is reset on both sides of each one.
  // The fixed seed makes the draws of RollReward repeatable.
  void SetUp() override {
    CurrencyManager::Reset();
    engine::SharedRandom().Seed(3);
  }
  void TearDown() override { CurrencyManager::Reset(); }

  static CurrencyConfig Config() {
    CurrencyConfig config;
    // Each entry lists its country and language codes in one comma-separated text, followed by a
    // rate and the symbol.
    config.countryExchanges = {{"US,en", 1, "$"}, {"BR,pt,es", 5, "R$"}, {"ID", 15000, "Rp"}};
    // The digits come first and the type second: type 0 has 2 digits and type 5 has none. Other
    // types are left out on purpose of the fallback tests.
    config.typeConfigs = {{2, 0}, {0, 5}};
    return config;
  }

  // As a fixture member it is built before SetUp and destroyed after TearDown, so both resets run
  // while the temporary store exists.
  VOQ::testing::TempPlayerPrefs prefs;
};

TEST_F(MoneyTest, AdditionsRoundAndOnlyGainsRaiseTheTotal) {
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  int done = 0;
  CurrencyManager::AddCurrency(0, 0.125, [&] { ++done; });
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 0.12);
  // 0.12 + 0.135 is 0.255, which rounds to 0.26; rounding the addition to 0.14 first gives the
  // same sum.
  CurrencyManager::AddCurrency(0, 0.135);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 0.26);
  CurrencyManager::AddCurrency(0, -0.5);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), -0.24);  // nothing clamps a deduction
  // The deduction of 0.5 leaves the total at the 0.26 gained so far.
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 0.26);
  // The callback ran once, for the one addition that was given it.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(MoneyFormat::GetCashTextWithIcon(), "<sprite=0>-0.24");
  // Cash put back after a deduction raises the balance, not what was earned.
  CurrencyManager::ReturnCurrency(0, 0.5);
  CurrencyManager::ReturnCurrency(0, -1);  // nothing to put back
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 0.26);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 0.26);
  // Takes the balance from 0.26 back to -0.24, so that balance and total differ when they are read
  // after the restart and a mix-up would show.
  CurrencyManager::AddCurrency(0, -0.5);

  // Amounts and totals are kept across a restart.
  prefs.Reopen();
  // Without this the reads below could be answered from memory and would prove nothing about the
  // store.
  CurrencyManager::Reset();
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), -0.24);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 0.26);
}

TEST_F(MoneyTest, StoredAmountsAreTheJsonObjectOfTheTypeNumbers) {
  // Keys are ordered as texts ("10" before "2"), amounts written as JSON's shortest round-trip
  // numbers.
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  // The map walks its keys as numbers (-1, 0, 2, 3, 7, 10), while the JSON object sorts them as
  // text, so the insertion order does not decide the stored order. The amounts cover a negative, a
  // whole and a very large number.
  const std::map<int, double> added = {{0, 0.75},  {2, 123456789}, {10, 0.1},
                                       {-1, 1e17}, {7, -0.25},     {3, 2.5}};
  nlohmann::json expected = nlohmann::json::object();
  for (const auto& [type, amount] : added) {
    CurrencyManager::AddCurrency(type, amount);
    // Taken from GetAmount rather than from the input, so the expectation contains the amount as
    // the manager rounded it.
    expected[std::to_string(type)] = CurrencyManager::GetAmount(type);
  }
  EXPECT_EQ(VOQ::EncryptedPrefs::GetEncryptedString(CurrencyManager::kCurrencyKey, ""),
            expected.dump());
  // Pins the exact text as well: whole doubles keep their ".0", and 1e17 is written with an
  // exponent.
  EXPECT_EQ(expected.dump(), R"({"-1":1e+17,"0":0.75,"10":0.1,"2":123456789.0,"3":2.5,"7":-0.25})");
}

TEST_F(MoneyTest, SteadyRewardsDoNotAllocate) {
  // A cleared set paying a reward: the reward counter, the balance and the lifetime total
  // written, then the frame's changes handed to the writer thread, which is waited for.
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  engine::Prefs& store = engine::PlayerPrefs();
  const auto reward = [&store] {
    GameData::SetRewardCount(GameData::GetRewardCount() + 1);
    CurrencyManager::AddCurrency(0, 0.25);
    store.SaveInBackground();
    store.Save();
  };
  // Four unmeasured rounds let buffers and maps reach their lasting size, so first-use allocations
  // stay out of the count.
  for (int n = 0; n < 4; ++n) reward();
  size_t allocations = 0;
  {
    // Counts allocations of the calling thread; what the writer thread allocates is not part of
    // this check.
    engine::testing::AllocationCounter counter(engine::testing::AllocationCounter::Threads::This);
    for (int n = 0; n < 16; ++n) reward();
    // Read inside the scope, while the counter is alive and before any expectation can allocate.
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u);
  prefs.Reopen();
  CurrencyManager::Reset();
  // 4 warm-up rounds and 16 measured ones make 20 rewards, and 20 times 0.25 is 5.
  EXPECT_EQ(GameData::GetRewardCount(), 20);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 5);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 5);
}

// A stored balance that cannot be read does not stop the game and is not lost: it is kept
// aside under a recovery key, reported once, and the next reward starts a new balance.
TEST_F(MoneyTest, ADamagedBalanceIsKeptAsideAndReportedOnce) {
  struct Case {
    const char* name;
    std::string stored;  // the whole stored entry: type character and cipher text
    const char* why;
  };
  // Each entry fails at a later or earlier stage of loading: the first decrypts to JSON without
  // its closing brace, the second is valid JSON with a text as the amount, and the third has a
  // character appended after encryption.
  const Case cases[] = {
      {"JSON that is not a balance", "2" + VOQ::PrefsCipher::Encrypt("{\"0\": 28.5"), "parse"},
      {"a balance that is not a number", "2" + VOQ::PrefsCipher::Encrypt("{\"0\": \"lots\"}"),
       "type"},
      {"cipher text that does not decrypt", "2" + VOQ::PrefsCipher::Encrypt("{\"0\": 28.55}") + "x",
       "does not decrypt"},
  };
  // The entry is not stored under the plain key name, so planting one directly needs the
  // translated key.
  const std::string storedKey = VOQ::EncryptedPrefs::StoredKey(CurrencyManager::kCurrencyKey);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the recovery entry of the case before, so the numbering starts at 1 again.
    engine::PlayerPrefs().DeleteAll();
    engine::PlayerPrefs().SetString(storedKey, c.stored);
    // Drops the 5.18 the previous case left in memory; otherwise the planted entry would never be
    // loaded.
    CurrencyManager::Reset();
    {
      engine::ScopedLogCapture log;
      EXPECT_EQ(CurrencyManager::GetAmount(0), 0);
      // The second read must again give 0 without a second report, hence the count of 1 below.
      EXPECT_EQ(CurrencyManager::GetAmount(0), 0);
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the stored \"Currency\" is damaged"));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Recovery-Currency-1\""));
    }
    CurrencyManager::AddCurrency(0, 5.18);
    prefs.Reopen();
    CurrencyManager::Reset();
    EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), 5.18);
    // The copy is the raw entry, type character and cipher text included, so nothing is lost by a
    // failed decryption.
    EXPECT_EQ(engine::PlayerPrefs().GetString("Recovery-Currency-1"), c.stored);
  }
}

// A damage found again at the next start (no reward came between) is not kept twice; another
// damage later gets a key of its own.
TEST_F(MoneyTest, RecoveryKeysAreNeverOverwritten) {
  const std::string storedKey = VOQ::EncryptedPrefs::StoredKey(CurrencyManager::kTotalCurrencyKey);
  engine::ScopedLogCapture quiet;
  engine::PlayerPrefs().SetString(storedKey, "2first damage");
  CurrencyManager::Reset();
  // The result is ignored; asking for the total is what loads the entry and runs into the damage.
  CurrencyManager::GetTotal(0);
  CurrencyManager::Reset();
  CurrencyManager::GetTotal(0);
  // Two starts with the first damage share key 1. This different entry finds key 1 taken by other
  // content and moves on to key 2, and key 3 stays unused.
  engine::PlayerPrefs().SetString(storedKey, "2second damage");
  CurrencyManager::Reset();
  CurrencyManager::GetTotal(0);
  EXPECT_EQ(engine::PlayerPrefs().GetString("Recovery-TotalCurrency-1"), "2first damage");
  EXPECT_EQ(engine::PlayerPrefs().GetString("Recovery-TotalCurrency-2"), "2second damage");
  EXPECT_FALSE(engine::PlayerPrefs().HasKey("Recovery-TotalCurrency-3"));
}

TEST_F(MoneyTest, DigitsComeFromTheTypeConfigurationElseTwo) {
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  EXPECT_EQ(CurrencyManager::GetDigits(0), 2);
  EXPECT_EQ(CurrencyManager::GetDigits(5), 0);
  EXPECT_EQ(CurrencyManager::GetDigits(7), 2);
  CurrencyManager::AddCurrency(5, 2.5);
  // With 0 digits, 2.5 is a half and goes to the even 2.
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(5), 2);
  EXPECT_EQ(MoneyFormat::FormatWithIcon(1.005, 7), "<sprite=0>1");  // 1.005 is below the half

  // No "currency" section at all: cash still shows and adds with 2 digits.
  CurrencyManager::InitCurrencies(std::nullopt, "en", "US");
  EXPECT_EQ(CurrencyManager::GetDigits(0), 2);
  // Type 5 had 0 digits before, so a second InitCurrencies replaces the earlier configuration
  // instead of adding to it.
  EXPECT_EQ(CurrencyManager::GetDigits(5), 2);
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "");
}

TEST_F(MoneyTest, SymbolMatchesLanguageThenCountryThenFirstEntry) {
  struct Case {
    const char* language;
    const char* country;
    const char* symbol;
  };
  // "es" finds the second entry even though the country US matches the first. "pt-BR" does not
  // match the code "pt", so country ID decides. "fr" and "FR" match nothing and fall back to the
  // first entry.
  for (const Case& c : {Case{"es", "US", "R$"}, Case{"pt-BR", "ID", "Rp"}, Case{"fr", "FR", "$"},
                        Case{"pt", "", "R$"}}) {
    CurrencyManager::InitCurrencies(Config(), c.language, c.country);
    EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), c.symbol) << c.language << " " << c.country;
  }
  // With no entries there is no first one to fall back to, and the symbol is empty.
  CurrencyConfig none = Config();
  none.countryExchanges.clear();
  CurrencyManager::InitCurrencies(none, "en", "US");
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "");
}

TEST_F(MoneyTest, RollRewardPicksTheBandOfTheLifetimeTotal) {
  CurrencyManager::InitCurrencies(Config(), "en", "US");
  // A tier is an upper bound, a base amount and a spread: below 10 the reward is 1 give or take
  // 0.2. The bound -1 marks the catch-all, whose spread of 0 makes the reward exactly 0.5.
  const std::vector<RewardTier> withCatchAll = {{10, 1, 0.2f}, {-1, 0.5, 0}};
  CurrencyManager::AddCurrency(0, 9.99);
  for (int i = 0; i < 50; ++i) {
    const double reward = MoneyFormat::RollReward(withCatchAll);
    EXPECT_GE(reward, 0.8);
    EXPECT_LE(reward, 1.2);
  }
  // The bound is exclusive: 9.99 was still in the first band, exactly 10 is not.
  CurrencyManager::AddCurrency(0, 0.01);  // lifetime 10: the catch-all band
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward(withCatchAll), 0.5);
  CurrencyManager::AddCurrency(0, -10);  // spending does not move the band back
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward(withCatchAll), 0.5);

  CurrencyManager::AddCurrency(0, 15);  // lifetime 25, above every bound: the last band
  // Without a catch-all, a total of 25 takes the last tier, whose bound of 20 it has already
  // passed; with no tiers at all the reward is 0.
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward({{10, 3, 0}, {20, 2, 0}}), 2);
  EXPECT_DOUBLE_EQ(MoneyFormat::RollReward({}), 0);
}

TEST_F(MoneyTest, ChangedListenersAreKeptOnce) {
  // Static, so the lambda can reach it without a capture; a capturing lambda would not convert to
  // a plain function pointer.
  static int calls = 0;
  // The initializer runs once per process, so a repeated run of the test needs this reset.
  calls = 0;
  const CurrencyManager::Callback listener = +[] { ++calls; };
  CurrencyManager::SubscribeChanged(listener);
  CurrencyManager::SubscribeChanged(listener);
  CurrencyManager::RaiseChanged();
  EXPECT_EQ(calls, 1);
  // One removal is enough after two subscriptions, because the second was not added.
  CurrencyManager::UnsubscribeChanged(listener);
  CurrencyManager::RaiseChanged();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
