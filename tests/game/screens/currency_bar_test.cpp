/*
 * Follows money through the in-game bar: a paid reward sends coins flying, their landing starts a
 * number roll, and the progress shows how near the cash is to a withdraw tier. The stored balance
 * changes at once in CurrencyManager, while the bar catches up later through the event and its
 * tweens. The tests therefore step time in small runs around the landing, which comes about 0.9 s
 * after the event. Tier choice also depends on the stored cash-out records and on the tiers
 * already acknowledged by a tap.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/random/random.h"
#include "engine/ui/image.h"
#include "game/play/currency_manager.h"
#include "game/play/main_behaviour.h"
#include "game/screens/cashout/cashout_views.h"
#include "game/screens/cashout/voq_withdraw_view.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/currency_toast.h"
#include "game/screens/game_view.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "play_screens_fixture.h"
#include "sdk/core/encrypted_prefs.h"
#include "tests/support/allocation_counter.h"

namespace game::testing {
namespace {

class CurrencyBarTest : public PlayScreensTest {
 protected:
  // The tap test opens the cash-out screen by way of the view registry, so its views have to be
  // registered first.
  CurrencyBarTest() { RegisterCashOutViews(registry); }
  CurrencyToast& OpenBar() {
    VOQGameView* view = Open<VOQGameView>(layers->game);
    EXPECT_NE(view, nullptr);
    Frame();
    return *view->currency();
  }
  // What a reward popup does: pay, then announce the coin fly.
  static void Pay(CoinFlyLevel level, double amount) {
    // The payment comes first because the event moves no money; its amount only drives the coins
    // and the roll.
    CurrencyManager::AddCurrency(0, amount);
    EventCenter::TriggerEvent(CoinFlyEvent, level, engine::Vec3{360, 640, 0}, amount);
  }
  static double Cash() { return CurrencyManager::GetAmount(0); }
  static std::string Shown(CurrencyToast& bar, const char* text) {
    return Child<engine::ui::Text>(bar, text)->text();
  }
  static std::string Animation(CurrencyToast& bar) {
    return Child<engine::Animator>(bar, "Animator_Button_CashOut")->currentStateName();
  }
};

TEST_F(CurrencyBarTest, CoinsFlyToTheCashTextThenTheNumberRollsUpToTheBalance) {
  CurrencyManager::AddCurrency(0, 1.0);
  CurrencyToast& bar = OpenBar();
  EXPECT_EQ(Shown(bar, "TMP_CurrencyAmount"), "<sprite=0>1");

  Pay(CoinFlyLevel::Level3, 0.5);
  Frame();
  // The number of coins varies from fly to fly, so the test accepts a range.
  EXPECT_GE(bar.coinClones(), 11u);
  EXPECT_LE(bar.coinClones(), 13u);
  EXPECT_EQ(Shown(bar, "TMP_CurrencyAmount"), "<sprite=0>1") << "the old amount until they land";
  // One frame and 0.85 s are still short of the landing at 0.9 s, so neither sound may have
  // played.
  Run(0.85);
  EXPECT_EQ(SoundCount("getMoney"), 0);
  Run(0.1);  // the coins have landed (0.3 s of tilt and scatter, then 0.6 s of flight)
  EXPECT_EQ(SoundCount("getMoney"), 1);
  EXPECT_EQ(SoundCount("numberSpin"), 1);
  // The roll is now a little over half a second old, so the text must lie strictly between the old
  // and the new amount.
  Run(0.5);
  const std::string midway = Shown(bar, "TMP_CurrencyAmount");
  EXPECT_NE(midway, "<sprite=0>1");
  EXPECT_NE(midway, "<sprite=0>1.5");
  Run(0.6);
  EXPECT_EQ(Shown(bar, "TMP_CurrencyAmount"), "<sprite=0>1.5");
  EXPECT_DOUBLE_EQ(Cash(), 1.5) << "the fly and the roll only show the balance";

  // The coins wait in the pool for the next fly.
  const size_t clones = bar.coinClones();
  // A Level1 fly finds enough coins in the pool left by the Level3 one, so the clone count must
  // not grow.
  Pay(CoinFlyLevel::Level1, 0.25);
  Frame();
  EXPECT_EQ(bar.coinClones(), clones);
}

// Once its coins are in the pool, a reward's fly, landing and roll make no heap allocation on
// the frame's thread: a paying clear comes about one pick in three.
TEST_F(CurrencyBarTest, AFlyWithItsCoinsPooledAllocatesNothing) {
  // Reserves the tween storage up front, so that its growth is not counted as an allocation of the
  // fly.
  tweens.SetCapacity(Main::kTweenCapacity, Main::kSequenceCapacity, Main::kTimelineCapacity);
  CurrencyManager::AddCurrency(0, 1.0);
  CurrencyToast& bar = OpenBar();
  const auto flyAndLand = [&] {
    // With a different seed the second fly could draw more coins than the first left in the pool
    // and would have to create some.
    engine::SharedRandom().Seed(7);  // as many coins each time
    EventCenter::TriggerEvent(CoinFlyEvent, CoinFlyLevel::Level3, engine::Vec3{360, 640, 0}, 0.5);
    Run(3.0);
  };
  // The first fly fills the pool and is not measured.
  flyAndLand();
  const size_t clones = bar.coinClones();
  size_t allocations = 0;
  {
    // The count is copied out inside the block, and the checks wait until the counter is gone, so
    // that their own allocations stay out of it.
    engine::testing::AllocationCounter counter(engine::testing::AllocationCounter::Threads::This);
    flyAndLand();
    allocations = counter.count();
  }
  EXPECT_EQ(SoundCount("getMoney"), 2) << "both flights landed";
  EXPECT_EQ(bar.coinClones(), clones);
  EXPECT_EQ(allocations, 0u);
}

TEST_F(CurrencyBarTest, ASecondRewardDuringARollEndsAtTheStoredBalance) {
  CurrencyToast& bar = OpenBar();
  Pay(CoinFlyLevel::Level2, 0.5);
  // The first coins landed about 0.1 s ago, so the second reward is paid while the number is still
  // rolling.
  Run(1.0);  // the first roll has begun
  Pay(CoinFlyLevel::Level1, 0.25);
  Run(0.95);  // the second fly lands: the first roll is completed at once
  EXPECT_EQ(SoundCount("numberSpin"), 2);
  Run(1.1);
  // The end value is the sum of both rewards, 0.5 + 0.25, and not the target of the roll that was
  // cut short.
  EXPECT_EQ(Shown(bar, "TMP_CurrencyAmount"), "<sprite=0>0.75");
  EXPECT_DOUBLE_EQ(Cash(), 0.75);
}

TEST_F(CurrencyBarTest, TheProgressShowsTheFirstOpenTierWithACollectCondition) {
  struct Case {
    const char* name;
    double cash;
    std::vector<WithdrawTier> tiers;
    std::vector<int> cashedOut;
    std::string text;
    float fill;
    int tier;
    std::string animation;
  };
  // The fill is cash over the tier's amount, capped at 1: 4/10 gives 0.4, 12.5/10 gives 1 and
  // 12.5/20 gives 0.625. In the last case the first tier has just a {0, 5} condition and is
  // skipped, so the {1, 20} condition of the second gives 3/20, or 0.15.
  const std::vector<Case> cases = {
      {"part way", 4, CashOutTiers().withdrawList, {}, "4/10", 0.4f, 1, "Idle"},
      {"full", 12.5, CashOutTiers().withdrawList, {}, "12.5/10", 1, 1, "Breathe"},
      {"first cashed out", 12.5, CashOutTiers().withdrawList, {1}, "12.5/20", 0.625f, 2, "Idle"},
      {"no collect row",
       3,
       {{1, 10, true, {{0, 5}}}, {2, 20, true, {{1, 20}}}},
       {},
       "3/20",
       0.15f,
       2,
       "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts in a new scene, so the view layers have to be built again in it before a
    // bar can open.
    world.ReplaceActiveScene(c.name);
    layers = std::make_unique<ViewLayers>(CreateViewLayers(world));
    // The balance carries over between cases, so just the difference is added. It can be negative:
    // going from 12.5 to 3 adds -9.5.
    CurrencyManager::AddCurrency(0, c.cash - Cash());
    nlohmann::json records = nlohmann::json::array();
    // The records are rewritten for each case, with an empty array where nothing was cashed out,
    // so the paid tier of the third case does not leak into the fourth.
    for (int id : c.cashedOut) records.push_back({{"id", id}, {"state", 1}});
    VOQ::EncryptedPrefs::SetEncryptedString(WithdrawManager::kRecordsKey, records.dump());
    // A fresh manager reads the records just stored.
    WithdrawManager::Instance()->clear();
    WithdrawConfig config;
    config.withdrawList = c.tiers;
    WithdrawManager::Instance()->UseConfig(config);

    CurrencyToast& bar = OpenBar();
    EXPECT_EQ(Shown(bar, "TMP_Progress"), c.text);
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.fill);
    EXPECT_EQ(bar.curShowId(), c.tier);
    // Gives the animator time to enter the state that the progress asked for.
    Run(0.2);
    EXPECT_EQ(Animation(bar), c.animation);
  }
}

TEST_F(CurrencyBarTest, TappingAFullBarAcknowledgesItsTierAndOpensTheCashOutScreen) {
  CurrencyManager::AddCurrency(0, 12.5);
  CurrencyToast& bar = OpenBar();
  ASSERT_EQ(bar.curShowId(), 1);
  engine::ScopedLogCapture log;
  Tap(*Child<engine::ui::Button>(bar, "Button_CashOut"));
  Run(0.2);
  EXPECT_EQ(SoundCount("click"), 1);
  EXPECT_EQ(bar.curShowId(), 2) << "the progress moves on even without a payout";
  EXPECT_EQ(Shown(bar, "TMP_Progress"), "12.5/20");
  // The tap stores the acknowledged tier under its id as a string, with the value 0.
  EXPECT_EQ(
      (VOQ::EncryptedPrefs::GetObject<std::map<std::string, int>>(CurrencyToast::kBreatheKey, {})),
      (std::map<std::string, int>{{"1", 0}}));
  const std::vector<GGView*> opened = layers->popups.OpenViews();
  ASSERT_EQ(opened.size(), 1u) << Joined(log);
  EXPECT_NE(dynamic_cast<VOQWithdrawView*>(opened[0]), nullptr) << opened[0]->AddressName();
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "VOQWithdrawView")) << Joined(log);

  // Once every tier is acknowledged or paid the bar keeps what it showed.
  Tap(*Child<engine::ui::Button>(bar, "Button_CashOut"));
  EXPECT_EQ(Shown(bar, "TMP_Progress"), "12.5/20");
  // With 22.5 the second tier is full as well, so the next tap acknowledges it and leaves no open
  // tier to move on to.
  CurrencyManager::AddCurrency(0, 10);
  Tap(*Child<engine::ui::Button>(bar, "Button_CashOut"));
  // The refresh still updates the cash in both texts, while the progress keeps the last tier's 20
  // as its target.
  CurrencyManager::RaiseChanged();
  EXPECT_EQ(Shown(bar, "TMP_Progress"), "22.5/20");
  EXPECT_EQ(Shown(bar, "TMP_CurrencyAmount"), "<sprite=0>22.5");
}

}  // namespace
}  // namespace game::testing
