/*
 * Drives buttons, toggles and text fields with injected taps and text, then checks their state and
 * the order in which their listeners ran. Each fixture builds on the canvas from UiTest and keeps
 * vectors for listener calls, so one comparison shows both what was called and when. Injected
 * input is acted on when a frame is stepped, so expectations about it follow Frame(), Tap() or a
 * helper built on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

class ButtonTest : public UiTest {
 protected:
  ButtonTest()
      : button(
            ImageAt("Button", canvasObject, 0, 0, 100, 100).gameObject().AddComponent<Button>()) {}
  // The middle of the 100x100 button: canvas y 50 becomes screen y 1280 - 50 = 1230.
  void Click() { Tap(50, ScreenY(50)); }

  Button& button;
  std::vector<std::string> calls;
};

// Removing a token a second time fails, and 0 matches no listener, so 0 can stand for a token not
// yet set.
TEST_F(ButtonTest, RunsEveryListenerInOrderAndRemovesByToken) {
  button.AddClickListener([&] { calls.push_back("a"); });
  const ListenerToken b = button.AddClickListener([&] { calls.push_back("b"); });
  button.AddClickListener([&] { calls.push_back("c"); });
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(button.RemoveClickListener(b));
  EXPECT_FALSE(button.RemoveClickListener(b));
  EXPECT_FALSE(button.RemoveClickListener(0));
  calls.clear();
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(ButtonTest, ListenersAddedOrRemovedDuringAClickTakeEffectAtOnce) {
  ListenerToken later = 0;
  ListenerToken self = 0;
  // After removing itself the listener still runs two more statements, so the button must keep the
  // running callable alive until it returns. Only "added" is left for the second click.
  self = button.AddClickListener([&] {
    calls.push_back("once");
    button.RemoveClickListener(self);   // a one-shot listener
    button.RemoveClickListener(later);  // removed before its turn: does not run
    button.AddClickListener([&] { calls.push_back("added"); });  // runs from the next click
  });
  later = button.AddClickListener([&] { calls.push_back("later"); });
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "added"}));
  EXPECT_EQ(button.clickListenerCount(), 1u);
}

TEST_F(ButtonTest, NotInteractableOrUnderANonInteractableGroupIgnoresClicks) {
  int clicks = 0;
  button.AddClickListener([&] { ++clicks; });
  button.SetInteractable(false);
  Click();
  EXPECT_EQ(clicks, 0);
  button.SetInteractable(true);
  // The group sits on the canvas, an ancestor of the button, and blocks clicks although the
  // button's own flag is true again.
  auto& group = canvasObject.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsInteractable());
  group.SetInteractable(true);
  Click();
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(false);
  Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintsItsGraphicWhilePressedAndWhenDisabled) {
  const Graphic* graphic = button.targetGraphic();
  ASSERT_NE(graphic, nullptr);
  input.InjectPress(50, ScreenY(50));
  Frame();
  EXPECT_EQ(graphic->tint(), button.pressedColor);
  input.InjectRelease();
  Frame();
  EXPECT_EQ(graphic->tint(), button.normalColor);
  button.SetInteractable(false);
  Frame();
  EXPECT_EQ(graphic->tint(), button.disabledColor);
}

class ToggleTest : public UiTest {
 protected:
  // The lambda copies `name`, since the caller's string may be a temporary that ends with this
  // call. Tapping x + 25 hits the toggle's middle.
  Toggle& MakeToggle(const std::string& name, float x) {
    Toggle& t = ImageAt(name, canvasObject, x, 0, 50, 50).gameObject().AddComponent<Toggle>();
    t.AddValueChangedListener(
        [this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    return t;
  }
  std::vector<std::string> changes;
};

// The first tap records "T+", the two setter calls record nothing, and the second tap records "T+"
// again: two pluses with no minus between them.
TEST_F(ToggleTest, ClickFlipsAndNotifiesOnlyOnChange) {
  Toggle& t = MakeToggle("T", 0);
  Image& check = ImageAt("Check", t.gameObject(), 0, 0, 10, 10);
  t.SetCheckGraphic(&check);
  EXPECT_FALSE(check.enabled());
  Tap(25, ScreenY(25));
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(check.enabled());
  t.SetIsOn(true);  // no change, no call
  t.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check.enabled());
  Tap(25, ScreenY(25));
  EXPECT_EQ(changes, (std::vector<std::string>{"T+", "T+"}));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  auto& group = canvasObject.AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("A", 0);
  Toggle& b = MakeToggle("B", 100);
  Toggle& c = MakeToggle("C", 200);
  // Joining while off switches nothing on: "A+" is still the first entry recorded below.
  for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
  a.SetIsOn(true);
  Tap(125, ScreenY(25));  // B
  EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+"}));
  EXPECT_EQ(group.ActiveToggle(), &b);
  // The toggle that is on stays on when clicked or switched off alone.
  Tap(125, ScreenY(25));
  b.SetIsOn(false);
  EXPECT_TRUE(b.isOn());
  EXPECT_EQ(changes.size(), 3u);
  // Joining while on turns the others off.
  Toggle& d = MakeToggle("D", 300);
  // Switched on before it has a group, so B and D are both on at the moment D joins.
  d.SetIsOnWithoutNotify(true);
  d.SetGroup(&group);
  EXPECT_FALSE(b.isOn());
  EXPECT_EQ(group.ActiveToggle(), &d);
  // With switching off allowed, the group may end with none on.
  group.SetAllowSwitchOff(true);
  d.SetIsOn(false);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, DestroyingEitherSideLeavesNoDanglingMember) {
  GameObject& holder = world.CreateObject("Group", &canvasObject);
  auto& group = holder.AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("A", 0);
  Toggle& b = MakeToggle("B", 100);
  a.SetGroup(&group);
  b.SetGroup(&group);
  world.DestroyImmediate(a.gameObject());
  EXPECT_EQ(group.toggles().size(), 1u);
  world.DestroyImmediate(holder);
  EXPECT_EQ(b.group(), nullptr);
  b.SetIsOn(true);
  EXPECT_TRUE(b.isOn());
}

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest()
      : field(
            ImageAt("Field", canvasObject, 0, 0, 300, 60).gameObject().AddComponent<InputField>()) {
    // Both listeners write to members that are destroyed before UiTest's world is, so the scene
    // has to be emptied in TearDown, before any destructor runs.
    field.AddValueChangedListener([this](const std::string& t) { changes.push_back(t); });
    field.AddEndEditListener([this](const std::string& t) { ended.push_back(t); });
  }
  void Focus() { Tap(10, ScreenY(10)); }

  InputField& field;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusFromAClick) {
  // Text that arrives without focus is dropped, not kept for later: after the click the field
  // holds "ab" alone.
  input.InjectText("ignored");
  Frame();
  EXPECT_EQ(field.text(), "");
  Focus();
  EXPECT_TRUE(field.isFocused());
  input.InjectText("ab");
  Frame();
  EXPECT_EQ(field.text(), "ab");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
}

// The calls add up as three characters typed, two removed, then one more removed in the second
// frame: 3 + 2 + 1 = 6. The two bytes of "ã" go with one backspace.
TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
  Focus();
  input.InjectText("n\xC3\xA3o");  // "não"
  input.InjectBackspace();
  input.InjectBackspace();
  Frame();
  EXPECT_EQ(field.text(), "n");
  input.InjectBackspace();
  input.InjectBackspace();  // on empty: nothing, no notification
  Frame();
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(changes.size(), 6u);
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
  field.SetCharacterLimit(4);
  Focus();
  // The literal is split because 4 and 5 are hex digits and would be read as part of \xA9. The
  // limit admits "12é4", four characters in five bytes.
  input.InjectText(
      "12\xC3\xA9"
      "45");
  Frame();
  EXPECT_EQ(field.text(),
            "12\xC3\xA9"
            "4");
  field.SetText("abcdefgh");
  EXPECT_EQ(field.text(), "abcd");
  field.SetCharacterLimit(2);
  EXPECT_EQ(field.text(), "ab");
  field.SetCharacterLimit(0);
  field.SetText("abcdefgh");
  EXPECT_EQ(field.text(), "abcdefgh");
}

TEST_F(InputFieldTest, ControlCharactersAreNotTyped) {
  Focus();
  input.InjectText("a\tb\nc\x7F");
  Frame();
  EXPECT_EQ(field.text(), "abc");
}

TEST_F(InputFieldTest, SubmitOrAPressElsewhereEndsTheEdit) {
  Focus();
  input.InjectText("pix");
  input.InjectSubmit();
  input.InjectText("lost");  // typed after the submit: the field no longer listens
  Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(field.text(), "pix");
  EXPECT_EQ(ended, (std::vector<std::string>{"pix"}));

  // Pressing a button ends the edit before the button's click runs.
  Button& ok = ImageAt("Ok", canvasObject, 400, 0, 100, 60).gameObject().AddComponent<Button>();
  // Writes to the same vector as the end-edit listener, so that the order of the two calls can be
  // compared.
  ok.AddClickListener([&] { ended.push_back("clicked"); });
  Focus();
  input.InjectText("!");
  Frame();
  Tap(450, ScreenY(30));
  EXPECT_EQ(ended, (std::vector<std::string>{"pix", "pix!", "clicked"}));
  // Pressing empty space ends it too.
  Focus();
  Tap(600, ScreenY(600));
  EXPECT_FALSE(field.isFocused());
  // The last entry was "clicked" before this edit, so "pix!" here has to come from a new call.
  EXPECT_EQ(ended.back(), "pix!");
}

TEST_F(InputFieldTest, NotInteractableCannotBeFocused) {
  field.SetInteractable(false);
  Focus();
  EXPECT_FALSE(field.isFocused());
}

TEST_F(InputFieldTest, AListenerDestroyingTheFieldStopsTyping) {
  // Runs after the fixture's own listener, which has recorded "a" by then. The field is gone
  // afterwards, so the test reads only `changes` and never `field`.
  field.AddValueChangedListener(
      [this](const std::string&) { world.DestroyImmediate(field.gameObject()); });
  Focus();
  input.InjectText("abc");
  Frame();
  EXPECT_EQ(changes, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace engine::ui::testing
