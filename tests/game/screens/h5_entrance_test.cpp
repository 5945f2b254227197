/*
 * Tests the timed button on the in-game bar that opens a web page and pays a reward for it.
 * Configuration, server time and the page itself are replaced: OpenBar applies a packed network
 * configuration and installs a page opener that merely records its callbacks. A test then runs
 * time until the button shows, taps it and calls close or reward itself to end the page. Payments
 * are observed in three places, the balance, the coin-fly event and the page-ended hook.
 */
#include "game/screens/h5_entrance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/play/game_data.h"
#include "game/screens/game_view.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "play_screens_fixture.h"
#include "sdk/net/net_config_mgr.h"
#include "tests/sdk/net/net_config_fixture.h"

namespace game::testing {
namespace {

using namespace std::chrono;

// Noon keeps the test date twelve hours from either midnight; the cast brings it to the precision
// that GameData uses.
GameData::DateTime Noon(unsigned dayOfMay) {
  return time_point_cast<GameData::DateTime::duration>(sys_days{year{2024} / May / day{dayOfMay}} +
                                                       hours{12});
}

// The shipped in-game bar's entrance over an "h5Control" / "entrance" configuration of the
// remote network configuration: from level 2, first after 60 counted seconds, then every 120,
// three taps a day, a fixed amount of 0.5. Pages open into `pages`, where the test ends them.
class H5EntranceTest : public PlayScreensTest {
 protected:
  struct Page {
    std::string scene;
    float amount = 0;
    // Both callbacks are kept, so a test can call them late, twice or in either order.
    std::function<void()> close;
    std::function<void(bool)> reward;
  };

  void SetUp() override {
    // The clock reads today_ at every call, so a test changes the day by assigning to that field.
    GameData::SetServerNow([this] { return today_; });
    GameData::SetLevel(1);
    // The amount is cut to four characters, so a payment of 0.5 is recorded as "h5_entrance 0.50"
    // and an unpaid page as "h5_entrance 0.00".
    H5Entrance::onPageEnded = [this](std::string_view scene, double paid) {
      ended_.push_back(std::string(scene) + " " + std::to_string(paid).substr(0, 4));
    };
    EventCenter::AddListener<CoinFlyLevel, engine::Vec3, double>(CoinFlyEvent, coinFly_);
  }
  void TearDown() override {
    // The hook, the clock and this listener all refer to the fixture object, so they are taken
    // away before it is destroyed.
    EventCenter::RemoveListener<CoinFlyLevel, engine::Vec3, double>(CoinFlyEvent, coinFly_);
    H5Entrance::onPageEnded = {};
    GameData::SetServerNow({});
  }

  // Opens the bar over `entrance` (no configuration when null) and takes its entrance.
  H5Entrance& OpenBar(const nlohmann::json& entrance = Entrance()) {
    nlohmann::json modules = nlohmann::json::array();
    // A null entrance still applies a valid configuration, just one without the module.
    if (!entrance.is_null())
      modules.push_back({{"name", "h5Control"}, {"extraJson", {{"entrance", entrance}}}});
    EXPECT_TRUE(VOQ::NetConfigMgr::ApplyNetConfig(
        VOQ::testing::Packed(nlohmann::json{{"moduleConfigs", modules}}.dump())));
    bar_ = Open<VOQGameView>(layers->game);
    EXPECT_NE(bar_, nullptr);
    H5Entrance* entrance_ = world.FindObjectOfType<H5Entrance>(true);
    EXPECT_NE(entrance_, nullptr);
    // Has to be in place before the first tap, which would otherwise use the entrance's own way of
    // opening a page.
    entrance_->SetOpenPage([this](const std::string& scene, float amount,
                                  std::function<void()> close, std::function<void(bool)> reward) {
      pages_.push_back({scene, amount, std::move(close), std::move(reward)});
    });
    return *entrance_;
  }
  static nlohmann::json Entrance() {
    return {{"beginLevel", 2},
            {"beginSeconds", 60},
            {"interval", 120},
            {"dailyLimit", 3},
            {"reward", {{{"total", -1}, {"reward", 0.5}, {"difference", 0}}}}};
  }
  // Hides the fixture's Tap inside this class and calls the click handler directly, without a
  // screen position.
  static void Tap(const H5Entrance& entrance) {
    entrance.gameObject()
        .Find(H5Entrance::kButtonPath)
        ->GetComponent<engine::ui::Button>()
        ->InvokeClick();
  }
  static std::string AmountText(const H5Entrance& entrance) {
    return entrance.gameObject()
        .Find(H5Entrance::kRewardTextPath)
        ->GetComponent<engine::ui::Text>()
        ->text();
  }

  GameData::DateTime today_ = Noon(1);
  VOQGameView* bar_ = nullptr;
  std::vector<Page> pages_;
  std::vector<std::string> ended_;
  std::vector<double> coins_;
  // Keyed by the fixture, so that RemoveListener in TearDown can match the listener added in
  // SetUp.
  VOQ::Delegate<CoinFlyLevel, engine::Vec3, double> coinFly_ =
      VOQ::Delegate<CoinFlyLevel, engine::Vec3, double>::Keyed(
          this, [this](CoinFlyLevel, engine::Vec3, double amount) { coins_.push_back(amount); });
};

TEST_F(H5EntranceTest, AppearsAfterItsSecondsFromItsLevelAndAgainAnIntervalAfterAPaidPage) {
  H5Entrance& entrance = OpenBar();
  Run(30);
  EXPECT_FALSE(entrance.shown()) << "below the level";
  GameData::SetLevel(2);
  // Counted time is now 59 s, one short of the 60 required; the next run brings it to 60.5 s.
  Run(29);
  EXPECT_FALSE(entrance.shown());
  Run(1.5);
  ASSERT_TRUE(entrance.shown()) << "the seconds below the level count too";
  EXPECT_FALSE(entrance.counting());
  EXPECT_EQ(AmountText(entrance), "<sprite=0>0.5");

  Tap(entrance);
  // The first page is still open, so this tap opens nothing and does not count as a click.
  Tap(entrance);
  ASSERT_EQ(pages_.size(), 1u) << "one page per open";
  EXPECT_EQ(pages_[0].scene, "h5_entrance");
  EXPECT_FLOAT_EQ(pages_[0].amount, 0.5f);
  EXPECT_EQ(GameData::GetTodayH5EntranceClicks(), 1);
  const double cash = CurrencyManager::GetAmount(0);
  // The first call settles the page. The second reward and the close find it ended, so there is
  // one payment, one coin fly and one end report.
  pages_[0].reward(false);
  pages_[0].reward(true);
  pages_[0].close();
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), cash + 0.5) << "paid once";
  EXPECT_EQ(coins_, std::vector<double>{0.5});
  EXPECT_EQ(ended_, std::vector<std::string>{"h5_entrance 0.50"});
  EXPECT_FALSE(entrance.shown());
  EXPECT_TRUE(entrance.counting());

  // The interval of 120 s starts with the paid page, so the button is still hidden at 119.5 s and
  // back at 120.5 s.
  Run(119.5);
  EXPECT_FALSE(entrance.shown());
  Run(1);
  EXPECT_TRUE(entrance.shown());
}

TEST_F(H5EntranceTest, APageClosedUnpaidLeavesTheButtonAsItWas) {
  GameData::SetLevel(2);
  H5Entrance& entrance = OpenBar();
  Run(60.5);
  ASSERT_TRUE(entrance.shown());
  Tap(entrance);
  pages_[0].close();
  // The close has already ended the page, so a reward that follows it pays nothing.
  pages_[0].reward(false);
  EXPECT_TRUE(entrance.shown());
  EXPECT_FALSE(entrance.counting());
  EXPECT_DOUBLE_EQ(entrance.rewardAmount(), 0.5);
  EXPECT_EQ(ended_, std::vector<std::string>{"h5_entrance 0.00"});
  EXPECT_TRUE(coins_.empty());

  Tap(entrance);
  ASSERT_EQ(pages_.size(), 2u) << "a new tap opens a new page";
  // The unpaid page counted towards the daily limit as well, which is why the second tap makes
  // two.
  EXPECT_EQ(GameData::GetTodayH5EntranceClicks(), 2);
}

TEST_F(H5EntranceTest, TheDailyCapHoldsTheButtonBackUntilTheDayChanges) {
  GameData::SetLevel(2);
  GameData::GetTodayH5EntranceClicks();  // today's counter starts
  // Three clicks use up the configured daily limit before the bar opens.
  GameData::SetTodayH5EntranceClicks(3);
  H5Entrance& entrance = OpenBar();
  Run(200);
  EXPECT_FALSE(entrance.shown());
  EXPECT_TRUE(entrance.counting());
  // The 60 s passed long ago and only the limit held the button back, so on the new day it shows
  // within a second instead of after another wait.
  today_ = Noon(2);
  Run(1);
  EXPECT_TRUE(entrance.shown()) << "the first appearance was due";
}

TEST_F(H5EntranceTest, APageEndingAfterTheBarWentPaysNothing) {
  GameData::SetLevel(2);
  H5Entrance& entrance = OpenBar();
  Run(60.5);
  Tap(entrance);
  const double cash = CurrencyManager::GetAmount(0);
  // The entrance goes with the bar, but pages_ still holds its callbacks. Calling one now must
  // neither touch the destroyed object nor pay or report anything.
  world.Destroy(bar_->gameObject());
  Frame();
  pages_[0].reward(false);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetAmount(0), cash);
  EXPECT_TRUE(ended_.empty());
}

TEST_F(H5EntranceTest, WithoutItsConfigurationTheEntranceStaysHiddenAndCountsNothing) {
  // Level 5 is above the usual starting level, so the missing configuration is the one thing that
  // keeps the button away.
  GameData::SetLevel(5);
  H5Entrance& entrance = OpenBar(nullptr);
  Run(100);
  EXPECT_FALSE(entrance.shown());
  EXPECT_FALSE(entrance.counting());
  EXPECT_EQ(entrance.ticks(), 0);
}

}  // namespace
}  // namespace game::testing
