/*
 * Raises the tiles-cleared event and advances simulated time, then checks what the combo display
 * does with its static count, visibility, texts, fill, colour and scale. SetUp opens the bar and
 * runs one frame before any test raises an event, because the display starts in that frame. The
 * count belongs to the class and the remaining time to the instance, so the tests read one through
 * ComboShow and the other through the pointer taken in SetUp.
 */
#include "game/screens/combo_show.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/screens/game_view.h"
#include "game/screens/main_view.h"
#include "game/ui/event_center.h"
#include "game/ui/game_events.h"
#include "play_screens_fixture.h"

namespace game::testing {
namespace {

// The combo display of the shipped in-game bar, with a 3 s window.
class ComboShowTest : public PlayScreensTest {
 protected:
  void SetUp() override {
    bar_ = Open<VOQGameView>(layers->game);
    ASSERT_NE(bar_, nullptr);
    Frame();  // the display starts
    combo_ = bar_->combo();
    ASSERT_NE(combo_, nullptr);
  }

  void Clear() { EventCenter::TriggerEvent(TilesClearedEvent); }
  bool Shown() const { return combo_->obj->activeSelf(); }
  std::string Text(const char* name) const {
    return Child<engine::ui::Text>(*combo_, name)->text();
  }
  float Fill() const {
    return Child<engine::ui::Image>(*combo_, "Image_ComboProgress")->fillAmount();
  }

  VOQGameView* bar_ = nullptr;
  ComboShow* combo_ = nullptr;
};

TEST_F(ComboShowTest, ClearsWithinTheWindowCountUpAndShowFromTheSecond) {
  EXPECT_FALSE(Shown());
  Clear();
  EXPECT_EQ(ComboShow::curComboCount, 1);
  EXPECT_FALSE(Shown()) << "a first clear is no combo yet";
  // Two of the three seconds pass, so the second clear still falls inside the window.
  Run(2.0);
  Clear();
  EXPECT_EQ(ComboShow::curComboCount, 2);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text("TMP_Combo"), "Combo x2");
  EXPECT_EQ(Text("TMP_ComboProgress"), "Combo x2");
  // The first clear plays the sound too, although the display stays hidden until the second.
  EXPECT_EQ(SoundCount("combo"), 2);
  // Half of a refilled window is left. Without the refill, 3.5 s would have passed since the first
  // clear and the combo would be over.
  Run(1.5);
  EXPECT_NEAR(Fill(), 0.5f, 0.02f) << "each clear refills the window";
}

TEST_F(ComboShowTest, AClearAfterTheWindowRanOutStartsAgainAtOne) {
  Clear();
  Clear();
  Run(kComboSeconds + 0.1);
  EXPECT_EQ(ComboShow::curComboCount, 0);
  EXPECT_FALSE(Shown());
  Clear();
  EXPECT_EQ(ComboShow::curComboCount, 1);
  EXPECT_FALSE(Shown());
}

TEST_F(ComboShowTest, TheWindowHoldsWhileAPopupIsOpen) {
  Clear();
  Clear();
  Run(1.0);
  GGView* popup = Open<VOQMainView>(layers->popups);
  ASSERT_NE(popup, nullptr);
  // Read after the popup opened, so it can be compared exactly: a held window loses nothing, not
  // even one frame.
  const double left = combo_->remaining();
  Run(10.0);
  EXPECT_TRUE(combo_->paused());
  EXPECT_DOUBLE_EQ(combo_->remaining(), left);
  EXPECT_EQ(ComboShow::curComboCount, 2);

  popup->Close();
  Frame();
  EXPECT_FALSE(combo_->paused());
  // About two of the three seconds were left when the popup opened.
  Run(left + 0.1);
  EXPECT_EQ(ComboShow::curComboCount, 0) << "the rest of the window drains once it closed";
}

TEST_F(ComboShowTest, OnlyThePopupLayerHoldsTheWindow) {
  Clear();
  // This is the same view that held the window as a popup, now on the game layer, so the layer
  // decides and not the view.
  ASSERT_NE(Open<VOQMainView>(layers->game), nullptr);
  ASSERT_FALSE(combo_->paused());
  Run(kComboSeconds + 0.1);
  EXPECT_EQ(ComboShow::curComboCount, 0);
}

TEST_F(ComboShowTest, ALevelLoadEndsTheCombo) {
  Clear();
  Clear();
  EventCenter::TriggerEvent(LevelLoadStartedEvent);
  EXPECT_EQ(ComboShow::curComboCount, 0);
  EXPECT_FALSE(Shown());
}

TEST_F(ComboShowTest, TheProgressColourStepsEveryFiveClearsAndStaysOnTheLast) {
  ASSERT_EQ(combo_->colors.size(), 5u);
  const struct {
    int count;
    size_t color;
  } cases[] = {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {19, 3}, {20, 4}, {57, 4}};
  // The index is the count divided by five, capped at the last colour: 19 gives 3, 20 gives 4, and
  // 57 would give 11 but stays at 4.
  for (const auto& c : cases) {
    const engine::Color expected = combo_->colors[c.color];
    const engine::Color actual = combo_->ColorFor(c.count);
    EXPECT_TRUE(actual.r == expected.r && actual.g == expected.g && actual.b == expected.b)
        << "count " << c.count;
  }
  for (int i = 0; i < 5; ++i) Clear();
  const engine::Color shown = Child<engine::ui::Text>(*combo_, "TMP_ComboProgress")->color();
  EXPECT_EQ(shown.g, combo_->colors[1].g);
}

TEST_F(ComboShowTest, ARunningShakeEndsBeforeTheNextAndTheScaleComesBack) {
  // Taken before any shake, as the resting scale that must come back exactly. A shake started from
  // a scale already displaced would end slightly off.
  const engine::Vec3 scale = combo_->gameObject().localScale();
  Clear();
  Run(0.1);
  Clear();  // completes the first shake, starts another from the resting scale
  Run(0.6);
  EXPECT_EQ(combo_->gameObject().localScale().x, scale.x);
  EXPECT_EQ(combo_->gameObject().localScale().y, scale.y);
}

}  // namespace
}  // namespace game::testing
