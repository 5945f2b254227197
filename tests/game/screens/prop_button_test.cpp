/*
 * Checks the three prop buttons of the in-game bar by tapping them and then reading counts, badges
 * and texts. SetUp replaces the buttons' outside actions with recorders, so a tap ends up in
 * used_, videos_ or tracked_. While clicks are allowed, a tap with a count left goes to the prop,
 * and a tap at zero asks for a video whose outcome the test triggers by calling a stored callback.
 * The level and the click gate are shared state, so SetUp fixes both before the bar opens.
 */
#include "game/screens/prop_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/play/game_scene.h"
#include "game/play/raycast.h"
#include "game/screens/game_view.h"
#include "game/screens/text_terms.h"
#include "play_screens_fixture.h"

namespace game::testing {
namespace {

// The prop buttons of the shipped in-game bar, reaching a scripted board, video and analytics.
class PropButtonTest : public PlayScreensTest {
 protected:
  // Keeps both callbacks of a requested video, so a test can end the video at a moment it picks,
  // even after the bar has closed, or leave it running.
  struct VideoRequest {
    std::string placement;
    PropButton::Callback onRewarded, onFailed;
  };

  void SetUp() override {
    // Level two, because the bar hides the props on level one; it is also the "@2" in the tracked
    // events.
    GameData::SetLevel(2);
    Raycast::canClick = true;
    bar_ = Open<VOQGameView>(layers->game);
    ASSERT_NE(bar_, nullptr);
    ASSERT_EQ(bar_->propButtons().size(), 3u);
    for (PropButton* button : bar_->propButtons())
      button->SetActions({
          .useProp =
              [this](PropType prop) {
                // Recorded before the answer is given, so used_ also lists a prop that then
                // refuses to act.
                used_.push_back(prop);
                return propActs_;
              },
          .playVideo =
              [this](const std::string& placement, PropButton::Callback onRewarded,
                     PropButton::Callback onFailed) {
                videos_.push_back({placement, std::move(onRewarded), std::move(onFailed)});
              },
          .track =
              [this](std::string_view event, int level) {
                tracked_.push_back(std::string(event) + "@" + std::to_string(level));
              },
          .showToast = [](const std::string& text,
                          float seconds) { VOQToastView::Show(text, seconds); },
      });
  }
  // canClick is static and outlives the fixture, so a test that turned it off must not pass that
  // on to the next one.
  void TearDown() override { Raycast::canClick = true; }

  // Uses the enum value as the index, so propButtons() must keep the order of PropType; SetUp has
  // checked that there are three.
  PropButton& Button(PropType prop) const { return *bar_->propButtons()[static_cast<int>(prop)]; }
  void Tap(PropType prop) const { Child<engine::ui::Button>(Button(prop), "Btn")->InvokeClick(); }
  bool Badge(PropType prop, const char* name) const {
    return Child<engine::GameObject>(Button(prop), name)->activeSelf();
  }
  std::string CountText(PropType prop) const {
    return Child<engine::ui::Text>(Button(prop), "TMP_Count")->text();
  }

  VOQGameView* bar_ = nullptr;
  // Read at each tap through the captured fixture, so a test may change it after SetUp.
  bool propActs_ = true;
  std::vector<PropType> used_;
  std::vector<VideoRequest> videos_;
  std::vector<std::string> tracked_;
};

TEST_F(PropButtonTest, TheLastCountIsSpentWhenThePropActsAndTheAdBadgeTakesOver) {
  ASSERT_EQ(GameData::GetPropCount(PropType::Shuffle), 1);
  EXPECT_TRUE(Badge(PropType::Shuffle, "GameObj_Image_Count"));
  EXPECT_FALSE(Badge(PropType::Shuffle, "GameObj_Image_Ad"));
  EXPECT_EQ(CountText(PropType::Shuffle), "1");

  Tap(PropType::Shuffle);
  EXPECT_EQ(used_, std::vector<PropType>{PropType::Shuffle});
  EXPECT_EQ(tracked_, std::vector<std::string>{"game_props_refresh@2"});
  EXPECT_EQ(GameData::GetPropCount(PropType::Shuffle), 0);
  EXPECT_FALSE(Badge(PropType::Shuffle, "GameObj_Image_Count"));
  EXPECT_TRUE(Badge(PropType::Shuffle, "GameObj_Image_Ad"));
  EXPECT_TRUE(videos_.empty());
}

TEST_F(PropButtonTest, APropThatCannotActIsNotSpentButItsEventIsTracked) {
  propActs_ = false;
  Tap(PropType::Back);
  EXPECT_EQ(used_, std::vector<PropType>{PropType::Back});
  EXPECT_EQ(tracked_, std::vector<std::string>{"game_props_return@2"});
  // The refusal leaves the count at 1: spending depends on useProp's answer, while tracking does
  // not.
  EXPECT_EQ(GameData::GetPropCount(PropType::Back), 1);
}

TEST_F(PropButtonTest, WhileTilesMoveATapWithACountDoesNothing) {
  Raycast::canClick = false;
  Tap(PropType::Remove);
  EXPECT_TRUE(used_.empty());
  EXPECT_TRUE(tracked_.empty());
  EXPECT_EQ(GameData::GetPropCount(PropType::Remove), 1);
}

// At zero a tap asks for the prop's video; a granted one refills by the prop's amount.
TEST_F(PropButtonTest, AtZeroAGrantedVideoRefillsWithoutUsingTheProp) {
  const struct {
    PropType prop;
    const char* placement;
    int refill;
  } cases[] = {{PropType::Back, "prop_back_video", 1},
               {PropType::Remove, "prop_remove_video", 3},
               {PropType::Shuffle, "prop_shuffle_video", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    GameData::SetPropCount(c.prop, 0);
    Button(c.prop).CheckUseable();
    // Without this, videos_[0] would still be the previous prop's request in the second and third
    // rounds.
    videos_.clear();
    Tap(c.prop);
    ASSERT_EQ(videos_.size(), 1u);
    EXPECT_EQ(videos_[0].placement, c.placement);
    videos_[0].onRewarded();
    EXPECT_EQ(GameData::GetPropCount(c.prop), c.refill);
    EXPECT_EQ(CountText(c.prop), std::to_string(c.refill));
    EXPECT_TRUE(Badge(c.prop, "GameObj_Image_Count"));
  }
  EXPECT_TRUE(used_.empty());
  EXPECT_TRUE(tracked_.empty());
}

TEST_F(PropButtonTest, AFailedVideoOnlyShowsTheToastForASecond) {
  GameData::SetPropCount(PropType::Shuffle, 0);
  Tap(PropType::Shuffle);
  ASSERT_EQ(videos_.size(), 1u);
  videos_[0].onFailed();
  Frame();
  EXPECT_EQ(Toasts(), std::vector<std::string>{TextTerms::Toast::LoadAdFail()});
  EXPECT_EQ(GameData::GetPropCount(PropType::Shuffle), 0);
  // Longer than the toast's one second, which leaves 0.4 s for it to go away.
  Run(1.4);
  EXPECT_TRUE(Toasts().empty());

  // The button offers a video again.
  Tap(PropType::Shuffle);
  EXPECT_EQ(videos_.size(), 2u);
}

TEST_F(PropButtonTest, ATapWhileItsVideoRunsAsksForNoSecondVideo) {
  GameData::SetPropCount(PropType::Remove, 0);
  Tap(PropType::Remove);
  Tap(PropType::Remove);
  ASSERT_EQ(videos_.size(), 1u);
  EXPECT_TRUE(Button(PropType::Remove).videoPending());
  // The one granted video pays 3, not 6, although the button was tapped twice.
  videos_[0].onRewarded();
  EXPECT_EQ(GameData::GetPropCount(PropType::Remove), 3);
}

TEST_F(PropButtonTest, AVideoThatEndsAfterTheBarWentStillPaysTheRefill) {
  GameData::SetPropCount(PropType::Back, 0);
  Tap(PropType::Back);
  ASSERT_EQ(videos_.size(), 1u);
  bar_->Close();
  Frame();
  // The bar is closed by now, so the refill must not depend on it; the result is read from
  // GameData and not through bar_.
  videos_[0].onRewarded();
  EXPECT_EQ(GameData::GetPropCount(PropType::Back), 1);
}

TEST_F(PropButtonTest, TheBarFollowsEveryLevelLoadAndHidesThePropsOnLevelOne) {
  auto* level = Child<engine::ui::Text>(*bar_, "TMP_Level");
  EXPECT_EQ(level->text(), "Lv.2");
  for (PropButton* button : bar_->propButtons()) EXPECT_TRUE(button->gameObject().activeSelf());

  // Level 1 comes twice to show that a repeated load changes nothing, and level 2 follows to show
  // that hidden props come back.
  const struct {
    int level;
    const char* text;
    bool props;
  } loads[] = {{1, "Lv.1", false}, {1, "Lv.1", false}, {2, "Lv.2", true}, {12, "Lv.12", true}};
  for (const auto& load : loads) {
    // The level is stored before the event is raised: the event carries no level, so the bar has
    // to take it from the stored one.
    GameData::SetLevel(load.level);
    GameScene::LoadLevelEvent.Raise();
    EXPECT_EQ(level->text(), load.text);
    for (PropButton* button : bar_->propButtons())
      EXPECT_EQ(button->gameObject().activeSelf(), load.props) << load.text;
  }
}

}  // namespace
}  // namespace game::testing
