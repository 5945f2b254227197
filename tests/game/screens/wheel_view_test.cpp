#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/screens/voq_collect_cash_view.h"
#include "game/screens/voq_wheel_view.h"
#include "game/screens/wheel_item.h"
#include "popup_fixture.h"
#include "sdk/core/encrypted_prefs.h"

namespace game::testing {
namespace {

class WheelViewTest : public PopupTest {
 protected:
  WheelViewTest() {
    expectedCoinFlyLevel = CoinFlyLevel::Level3;
    WheelConfig wheel;
    // Ids in another order than the slots, so a slot's value can only come from its position.
    const int values[] = {1, 2, 5, 10, 3, 20, 50};
    for (int i = 0; i < 7; ++i) wheel.wheelItemConfig.push_back({70 - i, 10, values[i]});
    wheel.presetRewards = {2, 0};
    GameConfigSections::Set(std::nullopt, std::nullopt, wheel);
  }

  // Opens the wheel, spins it by a tap, waits for it to stop and claims the cash collect.
  // Answers the slot the wheel stopped on (by its angle) and the cash paid.
  std::pair<int, double> SpinAndCollect() {
    VOQWheelView* wheel = Open<VOQWheelView>();
    EXPECT_NE(wheel, nullptr);
    if (!wheel) return {-1, 0};
    const engine::GameObject& disc =
        Child<engine::ui::RectTransform>(*wheel, "RecTrans_WheelItems")->gameObject();
    Tap(*wheel, "Button_Spin");
    Tap(*wheel, "Button_Spin");  // the button is off while the wheel turns
    EXPECT_TRUE(wheel->spinning());
    Run(VOQWheelView::kSpinSeconds + 0.1);
    const float z = std::fmod(std::fmod(disc.localEulerAngles().z, 360.0f) + 360.0f, 360.0f);
    int slot = -1;
    for (size_t i = 0; i < VOQWheelView::kSlotAngles.size(); ++i) {
      const float d = std::fabs(z - VOQWheelView::kSlotAngles[i]);
      if (std::min(d, 360 - d) <= 10) slot = static_cast<int>(i);
    }
    VOQCollectCashView* collect = nullptr;
    for (GGView* view : layers->popups.OpenViews())
      if (auto* c = dynamic_cast<VOQCollectCashView*>(view)) collect = c;
    EXPECT_NE(collect, nullptr) << "the stopped slot opens the cash collect";
    if (!collect) return {slot, 0};
    const double before = Cash();
    Run(0.5);  // the wheel has gone; the collect is the popup a player reaches
    Tap(*collect, "Button_Claim");
    Run(0.5);
    EXPECT_EQ(PopupCount(), 0);
    return {slot, Cash() - before};
  }
};

TEST_F(WheelViewTest, SlotsShowTheConfiguredValuesInConfigurationOrder) {
  VOQWheelView* wheel = Open<VOQWheelView>();
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->slots().size(), 7u);
  std::vector<std::string> texts;
  for (WheelItem* slot : wheel->slots())
    texts.push_back(slot->gameObject()
                        .GetComponent<PrefabBinder>()
                        ->GetObj<engine::ui::Text>("TMP_Value")
                        ->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "5", "10", "3", "20", "50"}));
  EXPECT_EQ(SoundCount("popup"), 2) << "the layer's and the wheel's own";
}

TEST_F(WheelViewTest, ThePresetOutcomesComeFirstAcrossRestartsThenTheWeightedDraw) {
  const auto [first, firstPaid] = SpinAndCollect();
  EXPECT_EQ(first, 2);
  EXPECT_DOUBLE_EQ(firstPaid, 5);
  EXPECT_EQ(coinFlies, std::vector<double>{5});

  prefs.Reopen();  // a restart: the preset position was stored
  const auto [second, secondPaid] = SpinAndCollect();
  EXPECT_EQ(second, 0);
  EXPECT_DOUBLE_EQ(secondPaid, 1);

  const auto [third, thirdPaid] = SpinAndCollect();
  ASSERT_GE(third, 0) << "the weighted draw stops on a slot too";
  const int values[] = {1, 2, 5, 10, 3, 20, 50};
  EXPECT_DOUBLE_EQ(thirdPaid, values[third]);
  EXPECT_EQ(WheelConfig::presetRewardsIdx(), 2) << "one preset outcome per spin, then none";

  engine::PlayerPrefs().DeleteAll();  // cleared data starts the presets again
  EXPECT_EQ(SpinAndCollect().first, 2);
}

TEST_F(WheelViewTest, APresetNamingASlotTheWheelLacksStopsOnTheFirstSlot) {
  WheelConfig wheel = *GameConfigSections::wheel();
  wheel.presetRewards = {9};
  GameConfigSections::Set(std::nullopt, std::nullopt, wheel);
  engine::ScopedLogCapture log;
  EXPECT_EQ(SpinAndCollect().first, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the wheel has no slot 9"));
}

}  // namespace
}  // namespace game::testing
