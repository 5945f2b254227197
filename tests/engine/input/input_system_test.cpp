#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  void Frame() { frames.Step(1.0 / 60.0); }

  World world;
  InputSystem input{world};
  SteppedFrames frames{world};
};

TEST_F(InputSystemTest, IsTheWorldsServiceWhileItLives) {
  EXPECT_EQ(world.Service<InputSystem>(), &input);
  World other;
  auto temporary = std::make_unique<InputSystem>(other);
  EXPECT_EQ(other.Service<InputSystem>(), temporary.get());
  temporary.reset();
  EXPECT_EQ(other.Service<InputSystem>(), nullptr);
}

TEST_F(InputSystemTest, TapSpansTwoFramesWithPressedHeldReleased) {
  input.InjectTap(100, 200);
  Frame();
  EXPECT_TRUE(input.PressedThisFrame());
  EXPECT_TRUE(input.Held());
  EXPECT_FALSE(input.ReleasedThisFrame());
  EXPECT_EQ(input.PointerPosition(), (Vec2{100, 200}));

  Frame();
  EXPECT_FALSE(input.PressedThisFrame());
  EXPECT_FALSE(input.Held());
  EXPECT_TRUE(input.ReleasedThisFrame());

  Frame();
  EXPECT_FALSE(input.PressedThisFrame());
  EXPECT_FALSE(input.ReleasedThisFrame());
}

TEST_F(InputSystemTest, HoldAcrossFramesIsPressedOnlyOnce) {
  input.InjectPress(10, 10);
  Frame();
  Frame();
  EXPECT_TRUE(input.Held());
  EXPECT_FALSE(input.PressedThisFrame());
  input.InjectRelease();
  Frame();
  EXPECT_TRUE(input.ReleasedThisFrame());
  EXPECT_EQ(input.PointerPosition(), (Vec2{10, 10}));  // a release without a point keeps it
}

TEST_F(InputSystemTest, MovesApplyWithTheirFrameAndGiveTheDelta) {
  input.InjectPress(10, 10);
  Frame();
  input.InjectMove(15, 10);
  input.InjectMove(30, 50);
  Frame();
  EXPECT_EQ(input.pointer().position, (Vec2{30, 50}));
  EXPECT_EQ(input.pointer().delta, (Vec2{20, 40}));
  Frame();
  EXPECT_EQ(input.pointer().delta, (Vec2{0, 0}));
}

TEST_F(InputSystemTest, EventsAfterAButtonChangeWaitForTheNextFrame) {
  // Two taps queued at once are two taps, none lost.
  input.InjectTap(1, 1);
  input.InjectTap(2, 2);
  int presses = 0, releases = 0;
  for (int i = 0; i < 6; ++i) {
    Frame();
    presses += input.PressedThisFrame();
    releases += input.ReleasedThisFrame();
    EXPECT_FALSE(input.PressedThisFrame() && input.ReleasedThisFrame());
  }
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
}

TEST_F(InputSystemTest, ASecondPressWhileDownIsIgnored) {
  input.InjectPress(1, 1);
  input.InjectPress(50, 50);  // a second finger
  Frame();
  Frame();
  EXPECT_FALSE(input.PressedThisFrame());
  EXPECT_EQ(input.PointerPosition(), (Vec2{1, 1}));
  input.InjectRelease();
  input.InjectRelease();  // nothing to release the second time
  Frame();
  Frame();
  EXPECT_FALSE(input.ReleasedThisFrame());
}

TEST_F(InputSystemTest, TextArrivesInOrderForOneFrame) {
  input.InjectText("a\xC3\xA9");  // "a", "é"
  input.InjectBackspace();
  input.InjectText("\xF0\x9F\x98\x80");  // one emoji, four bytes
  input.InjectSubmit();
  Frame();
  const auto& t = input.textThisFrame();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].character, U'a');
  EXPECT_EQ(t[1].character, U'\u00E9');
  EXPECT_EQ(t[2].kind, TextEvent::Kind::Backspace);
  EXPECT_EQ(t[3].character, U'\U0001F600');
  EXPECT_EQ(t[4].kind, TextEvent::Kind::Submit);
  Frame();
  EXPECT_TRUE(input.textThisFrame().empty());
}

TEST_F(InputSystemTest, MalformedUtf8IsDropped) {
  // A lone continuation byte, a truncated sequence, an overlong "/" and a surrogate.
  input.InjectText("\x80x\xE2\x82y\xC0\xAFz\xED\xA0\x80");
  Frame();
  std::u32string got;
  for (const TextEvent& e : input.textThisFrame()) got += e.character;
  EXPECT_EQ(got, U"xyz");
}

TEST_F(InputSystemTest, ListenersSeeTheFramesState) {
  struct Recorder : InputListener {
    std::vector<bool> pressed;
    void OnInputFrame(const InputSystem& in) override { pressed.push_back(in.PressedThisFrame()); }
  } recorder;
  input.AddListener(recorder);
  input.InjectTap(5, 5);
  Frame();
  Frame();
  input.RemoveListener(recorder);
  Frame();
  EXPECT_EQ(recorder.pressed, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
