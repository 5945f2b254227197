/*
 * Loads the "SampleView" prefab and checks its picture, the wiring between its components, and how
 * its controls react to taps and typing. The fixture's constructor shows the view, and each test
 * asserts that this worked before looking anything up. Objects are found by path below the view's
 * root, and tap points are worked out from their current rects, so the tests that tap first run
 * enough frames for the panel to open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/reference_image.h"
#include "view_fixture.h"

namespace engine::testing {
namespace {

const std::filesystem::path kReference =
    std::filesystem::path(MATCHVAULT_TEST_DATA) / "views" / "sample_view.png";

class SampleViewTest : public ViewTest {
 protected:
  SampleViewTest() : view(Show("SampleView")) {}

  // A wrong path fails the test but still yields an object, the view's root, so the test can go on
  // to report more. The fallback dereferences `view`, which must not be null by then.
  GameObject& Child(const std::string& path) const {
    GameObject* found = view ? view->Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : *view;
  }
  template <class T>
  T& Get(const std::string& path) const {
    T* component = Child(path).GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
  // The middle of an element in screen pixels.
  Vec2 Middle(const std::string& path) const {
    // Canvas y grows upwards and screen y downwards, so a centre at canvas y 300 is tapped at 1280
    // - 300 = 980.
    const Vec2 c = Get<ui::RectTransform>(path).CanvasRect().center();
    return {c.x, 1280 - c.y};
  }

  GameObject* view;
};

TEST_F(SampleViewTest, SoftwareRenderMatchesTheCommittedImage) {
  ASSERT_NE(view, nullptr);
  // Thirty fixed steps of 1/60 second are half a second of view time, whatever the machine's
  // speed, so each run reaches the same moment.
  Frames(30);  // the panel's opening animation is over; sparkles are flying
  EXPECT_TRUE(MatchesReferenceImage(renderer.target(), kReference));
}

TEST_F(SampleViewTest, ReferencesAreWiredToTheNamedObjects) {
  ASSERT_NE(view, nullptr);
  auto& group = Get<ui::ToggleGroup>("Animator_Panel/GameObj_Options");
  EXPECT_EQ(group.toggles().size(), 2u);
  EXPECT_EQ(Get<ui::Toggle>("Animator_Panel/GameObj_Options/Toggle_Sound").group(), &group);
  // Compares addresses, so a different image of the same kind would not pass.
  EXPECT_EQ(Get<ui::Button>("Animator_Panel/Button_Collect").targetGraphic(),
            &Get<ui::Image>("Animator_Panel/Button_Collect"));
  EXPECT_EQ(Get<ui::InputField>("Animator_Panel/GameObj_Name").textComponent(),
            &Get<ui::Text>("Animator_Panel/GameObj_Name/TMP_Text"));
}

TEST_F(SampleViewTest, ButtonClickRunsItsListeners) {
  ASSERT_NE(view, nullptr);
  Frames(20);  // the panel has opened
  int clicks = 0;
  Get<ui::Button>("Animator_Panel/Button_Collect").AddClickListener([&] { ++clicks; });
  Tap(Middle("Animator_Panel/Button_Collect/TMP_Label"));  // the label lets the press through
  EXPECT_EQ(clicks, 1);
}

TEST_F(SampleViewTest, TogglesOfTheGroupTakeTurnsAndShowTheirChecks) {
  ASSERT_NE(view, nullptr);
  Frames(20);  // the panel has opened
  const std::string sound = "Animator_Panel/GameObj_Options/Toggle_Sound";
  const std::string music = "Animator_Panel/GameObj_Options/Toggle_Music";
  auto& soundToggle = Get<ui::Toggle>(sound);
  auto& musicToggle = Get<ui::Toggle>(music);
  const auto& soundCheck = Get<ui::Image>(sound + "/Image_Box/Image_Check");
  const auto& musicCheck = Get<ui::Image>(music + "/Image_Box/Image_Check");
  EXPECT_TRUE(soundToggle.isOn());
  EXPECT_FALSE(musicToggle.isOn());
  EXPECT_TRUE(soundCheck.enabled());
  EXPECT_FALSE(musicCheck.enabled());

  // Sound starts on, so this one tap has to change both toggles and both check images.
  Tap(Middle(music));
  EXPECT_FALSE(soundToggle.isOn());
  EXPECT_TRUE(musicToggle.isOn());
  EXPECT_FALSE(soundCheck.enabled());
  EXPECT_TRUE(musicCheck.enabled());

  Tap(Middle(music));  // the group keeps one toggle on
  EXPECT_TRUE(musicToggle.isOn());
}

TEST_F(SampleViewTest, TypedTextShowsInTheFieldWithACaretWhileEditing) {
  ASSERT_NE(view, nullptr);
  Frames(20);  // the panel has opened
  auto& field = Get<ui::InputField>("Animator_Panel/GameObj_Name");
  const auto& shown = Get<ui::Text>("Animator_Panel/GameObj_Name/TMP_Text");
  Tap(Middle("Animator_Panel/GameObj_Name"));
  ASSERT_TRUE(field.isFocused());
  EXPECT_EQ(shown.text(), "Player|");

  // Handled in order within one frame: "Ann" loses its last letter, then "a €" follows, so "Ana €"
  // is added to "Player". The caret is part of the shown text only, not of the field's value.
  input.InjectText("Ann");
  input.InjectBackspace();
  input.InjectText("a €");
  Frame();
  EXPECT_EQ(field.text(), "PlayerAna €");
  EXPECT_EQ(shown.text(), "PlayerAna €|");

  input.InjectSubmit();
  Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(shown.text(), "PlayerAna €");
}

TEST_F(SampleViewTest, SteadyFramesDoNotAllocate) {
  ASSERT_NE(view, nullptr);
  Frames(60);  // warm-up: every glyph drawn, particle pool and draw list at full size
  // Created after the warm-up, so that first-use allocations are not counted.
  AllocationCounter counter;
  Frames(10);
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace engine::testing
