/*
 * Checks the settings popup, the knowledge popup it opens, and the layouts of five popups.
 * Switches are flipped through their toggles, and the effect is read from the shared audio and
 * haptics players and from the stored settings. Players and stored settings keep their state apart
 * from the popup, so a test can close it, clear the players and see what the stored values alone
 * bring back. The knowledge pages come from a built-in JSON list, which is checked both through
 * the popup and by parsing it directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/screens/voq_knowledge_view.h"
#include "game/screens/voq_lose_view.h"
#include "game/screens/voq_normal_win_view.h"
#include "game/screens/voq_setting_view.h"
#include "game/screens/voq_win_view.h"
#include "popup_fixture.h"

namespace game::testing {
namespace {

class SettingViewTest : public PopupTest {
 protected:
  engine::ui::Toggle* Toggle(GGView& view, const std::string& name) {
    return Child<engine::ui::Toggle>(view, name);
  }
  // Half a second covers the closing animation. A failed ASSERT here leaves only this helper, not
  // the calling test.
  void CloseSettings(GGView& view) {
    Click(view, "Button_Close");
    Run(0.5);
    ASSERT_EQ(PopupCount(), 0);
  }
};

TEST_F(SettingViewTest, AFreshInstallOpensWithMusicAndSoundOnAndVibrationOff) {
  VOQSettingView* settings = Open<VOQSettingView>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Toggle(*settings, "Toggle_Music")->isOn());
  EXPECT_TRUE(Toggle(*settings, "Toggle_SoundEffect")->isOn());
  EXPECT_FALSE(Toggle(*settings, "Toggle_Vibrate")->isOn());
  EXPECT_TRUE(engine::SharedAudio().musicOn());
  EXPECT_TRUE(engine::SharedAudio().soundOn());
  EXPECT_FALSE(engine::SharedHaptics().active());
  // Three although vibration is off: opening runs the handler of a switch in either position.
  EXPECT_EQ(SoundCount("click"), 3) << "each switch's handler runs once at opening";
  EXPECT_FALSE(Shown(*settings, "GameObj_Image_Private"));
  EXPECT_FALSE(Shown(*settings, "GameObj_Image_User"));
}

TEST_F(SettingViewTest, SwitchesDriveTheAudioAndHapticsPlayersAndPersistAcrossAReopen) {
  VOQSettingView* settings = Open<VOQSettingView>();
  ASSERT_NE(settings, nullptr);
  Toggle(*settings, "Toggle_Music")->SetIsOn(false);
  Toggle(*settings, "Toggle_SoundEffect")->SetIsOn(false);
  Toggle(*settings, "Toggle_Vibrate")->SetIsOn(true);
  EXPECT_FALSE(engine::SharedAudio().musicOn());
  EXPECT_FALSE(engine::SharedAudio().soundOn());
  EXPECT_TRUE(engine::SharedHaptics().active());
  CloseSettings(*settings);

  // A new session: the stored switches reach the players before the popup opens again.
  prefs.Reopen();
  // Clears what the toggles above left in the players, so the checks after ApplyStoredSwitches can
  // only pass on stored values.
  engine::SharedAudio().Reset();
  engine::SharedHaptics().Reset();
  VOQSettingView::ApplyStoredSwitches();
  EXPECT_FALSE(engine::SharedAudio().musicOn());
  EXPECT_FALSE(engine::SharedAudio().soundOn());
  EXPECT_TRUE(engine::SharedHaptics().active());

  settings = Open<VOQSettingView>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(Toggle(*settings, "Toggle_Music")->isOn());
  EXPECT_FALSE(Toggle(*settings, "Toggle_SoundEffect")->isOn());
  EXPECT_TRUE(Toggle(*settings, "Toggle_Vibrate")->isOn());
  // Opening runs each switch's handler, so this also shows that the handler applies the stored
  // position and does not turn the music back on.
  EXPECT_FALSE(engine::SharedAudio().musicOn());
  EXPECT_TRUE(engine::SharedHaptics().active());

  Toggle(*settings, "Toggle_Music")->SetIsOn(true);
  EXPECT_TRUE(GameData::GetMusic());
  EXPECT_TRUE(engine::SharedAudio().musicOn());
}

TEST_F(SettingViewTest, PagesOpenAndCloseInsideThePopupAndTheKnowledgeButtonOpensItsPopup) {
  VOQSettingView* settings = Open<VOQSettingView>();
  ASSERT_NE(settings, nullptr);
  for (const auto& [open, page, close] :
       {std::tuple{"Button_Private", "GameObj_Image_Private", "Button_PrivateClose"},
        std::tuple{"Button_User", "GameObj_Image_User", "Button_UserClose"}}) {
    Click(*settings, open);
    EXPECT_TRUE(Shown(*settings, page)) << page;
    Click(*settings, close);
    EXPECT_FALSE(Shown(*settings, page)) << page;
  }
  // One close sound for each of the two pages; the popup itself stays open.
  EXPECT_EQ(SoundCount("clickClose"), 2);

  Click(*settings, "Button_Knowledge");
  // Two frames are given for the second popup to open; it then stands last in OpenViews(), after
  // the settings.
  Frame();
  Frame();
  ASSERT_EQ(PopupCount(), 2);
  EXPECT_NE(dynamic_cast<VOQKnowledgeView*>(layers->popups.OpenViews().back()), nullptr);
}

TEST_F(SettingViewTest, KnowledgePagesCycleBackToTheFirstAfterTheLast) {
  VOQKnowledgeView* knowledge = Open<VOQKnowledgeView>();
  ASSERT_NE(knowledge, nullptr);
  ASSERT_EQ(knowledge->pages().size(), 29u);
  const auto* picture =
      knowledge->Context().Find("Panel/IVCurrency")->GetComponent<engine::ui::Image>();
  const auto* description =
      knowledge->Context().Find("Panel/TVCurrencyDes")->GetComponent<engine::ui::Text>();
  // Looks the expected picture up by page id in the popup's own layout, so the comparison needs no
  // separate copy of the sprites.
  const auto pictureOf = [&](const std::string& id) {
    return knowledge->Context()
        .Find("Pictures/" + id)
        ->GetComponent<engine::SpriteRenderer>()
        ->sprite();
  };

  EXPECT_EQ(description->text(), "Available in Brazil\n2REAIS\nREPUBLICA FEDERATIVA DO BRASIL");
  // The sprite is optional and is dereferenced on the next line, so the test must stop here when
  // it is empty.
  ASSERT_TRUE(picture->sprite().has_value());
  EXPECT_EQ(picture->sprite()->texture, pictureOf("Piece_1").texture);
  // 28 clicks lead from index 0 to 28, the last of 29 pages; the next click wraps to 0.
  for (int i = 1; i < 29; ++i) Click(*knowledge, "Button_Next");
  EXPECT_EQ(knowledge->currentIndex(), 28);
  EXPECT_EQ(description->text(), "Available in the United States\n100USD\nONE HUNDRED DOLLARS");
  EXPECT_EQ(picture->sprite()->texture, pictureOf("Piece_29").texture);
  Click(*knowledge, "Button_Next");
  EXPECT_EQ(knowledge->currentIndex(), 0);
  EXPECT_EQ(picture->sprite()->texture, pictureOf("Piece_1").texture);

  Click(*knowledge, "Button_Close");
  EXPECT_EQ(PopupCount(), 0) << "the knowledge popup closes at once";
}

TEST(KnowledgePagesTest, TheBuiltInListHoldsTheTwentyNineBanknotesInOrder) {
  const auto pages = VOQKnowledgeView::ParsePages(VOQKnowledgeView::kPagesJson);
  ASSERT_EQ(pages.size(), 29u);
  // Ids count from 1 and indexes from 0, so pages[14] is Piece_15.
  for (size_t i = 0; i < pages.size(); ++i)
    EXPECT_EQ(pages[i].id, "Piece_" + std::to_string(i + 1));
  EXPECT_EQ(pages[14].des, "Available in Russia\n50");
  EXPECT_EQ(pages[11].des, "Available in Indonesia\n10000\nBANK INDONESIA SERIBU RUPIAH");

  // Starts after the good list is parsed, so the one error counted belongs to the broken text,
  // which yields an empty list.
  engine::ScopedLogCapture log;
  EXPECT_TRUE(VOQKnowledgeView::ParsePages("{not json").empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Every popup binds all its children and shows every label in the current language.
TEST_F(SettingViewTest, EveryPopupLayoutBindsCleanlyAndTranslatesItsLabels) {
  // Created before the first popup opens, so that whatever is logged while the popups bind is
  // counted below.
  engine::ScopedLogCapture log;
  const std::vector<GGView*> views = {Open<VOQWinView>(), Open<VOQNormalWinView>(),
                                      Open<VOQLoseView>(), Open<VOQSettingView>(),
                                      Open<VOQKnowledgeView>()};
  for (GGView* view : views) {
    ASSERT_NE(view, nullptr);
    std::vector<engine::ui::Text*> texts;
    view->Context().GetComponentsInChildren(texts, true);
    // A label still starting with "Screen/" shows its lookup key instead of a translation.
    for (const engine::ui::Text* text : texts)
      EXPECT_FALSE(text->text().starts_with("Screen/"))
          << view->AddressName() << ": " << text->text();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace game::testing
