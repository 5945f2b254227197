/*
 * Checks small interface components in a world without a renderer, by stepping frames of chosen
 * length and reading back the state of the components. Some tests call a component's methods
 * directly; the button test sends taps through the input and event systems instead, so they pass
 * the same hit testing as a player's. Interface objects hang under one shared canvas, made when
 * first asked for. Timing checks rely on exact step lengths, so changing a step means working out
 * the expected values again.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/ui/avoid_btn_double_click.h"
#include "game/ui/background_change.h"
#include "game/ui/custom_slider.h"
#include "game/ui/custom_toggle.h"
#include "game/ui/fps_overlay.h"
#include "game/ui/ugui_animation.h"
#include "game/ui/ui_adapter.h"

namespace game {
namespace {

// Pictures told apart by their texture region.
engine::Sprite Picture(int n) {
  return engine::Sprite{1, {n, 0, 1, 1}};
}

class WidgetsTest : public ::testing::Test {
 protected:
  // A fixed seed makes random choices repeat from run to run. The tests still ask only that a
  // picture changed, not which one came up.
  WidgetsTest() { engine::SharedRandom().Seed(11); }
  ~WidgetsTest() override { world.ReplaceActiveScene("Empty"); }

  // A screen-sized canvas root to put interface objects under.
  engine::GameObject& Canvas() {
    // Made on first use, so tests without interface objects have no canvas, and later calls return
    // the same one.
    if (!canvas_) {
      canvas_ = &world.CreateObject("Canvas");
      canvas_->AddComponent<engine::ui::RectTransform>();
      canvas_->AddComponent<engine::Canvas>();
    }
    return *canvas_;
  }
  engine::GameObject& Element(const char* name, engine::Vec2 size) {
    engine::GameObject& object = world.CreateObject(name, &Canvas());
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot all sit at the bottom-left corner, so an element starts in that corner of
    // the canvas and its anchored position is measured from there.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    return object;
  }
  void Frame(double seconds = 1.0 / 60) { frames.Step(seconds); }

  // The members below hold references to the world, and the event system to the input as well, so
  // this order builds each after what it uses and destroys it before.
  engine::World world;
  engine::InputSystem input{world};
  engine::ui::UiSystem ui{world};
  engine::ui::EventSystem events{world, input};
  engine::SteppedFrames frames{world};

 private:
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(WidgetsTest, TheBackgroundChangesAtEachMultipleOfItsLevelOnceAndToAnotherPicture) {
  engine::GameObject& object = world.CreateObject("Background");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  auto& background = object.AddComponent<BackgroundChange>();
  background.images = {Picture(0), Picture(1), Picture(2)};
  background.changeLevel = 5;
  Frame();
  EXPECT_EQ(renderer.sprite(), Picture(0)) << "the first picture when it starts";

  struct Step {
    int level;
    bool changes;
  };
  // 5 and 10 are asked for twice in a row: the repeat is still a multiple of 5 but must not change
  // the picture again. 4 and 6 are not multiples.
  for (const Step s : {Step{4, false}, Step{5, true}, Step{5, false}, Step{6, false},
                       Step{10, true}, Step{10, false}, Step{15, true}}) {
    SCOPED_TRACE(s.level);
    const int before = background.currentIndex();
    background.Change(s.level);
    EXPECT_EQ(background.currentIndex() != before, s.changes);
    EXPECT_EQ(renderer.sprite(), Picture(background.currentIndex()))
        << "the index follows the picture shown";
  }
  EXPECT_EQ(background.lastChangeLevel(), 15);
}

TEST_F(WidgetsTest, ABackgroundWithOnePictureOrNoPeriodNeverChanges) {
  struct Case {
    std::vector<engine::Sprite> images;
    int changeLevel;
  };
  // One picture leaves nothing else to change to, and a period of 0 has no multiples to divide by.
  // With -2 the levels 0 and 10 would divide evenly, so the sign itself has to rule it out.
  for (const Case& c : {Case{{Picture(0)}, 5}, Case{{Picture(0), Picture(1)}, 0},
                        Case{{Picture(0), Picture(1)}, -2}}) {
    engine::GameObject& object = world.CreateObject("Background");
    object.AddComponent<engine::SpriteRenderer>();
    auto& background = object.AddComponent<BackgroundChange>();
    background.images = c.images;
    background.changeLevel = c.changeLevel;
    for (int level : {0, 5, 10}) background.Change(level);
    EXPECT_EQ(background.currentIndex(), 0);
    EXPECT_EQ(background.lastChangeLevel(), 0);
  }
}

TEST_F(WidgetsTest, AGuardedButtonClickedTwiceWithinHalfASecondReactsOnce) {
  engine::GameObject& object = Element("Button", {100, 60});
  object.AddComponent<engine::ui::Image>();
  auto& button = object.AddComponent<engine::ui::Button>();
  int clicks = 0;
  button.AddClickListener([&clicks] { ++clicks; });
  object.AddComponent<AvoidBtnDoubleClick>();
  Frame();
  auto tap = [&] {
    // The injected point counts down from the top, so 1280 - 30 is 30 pixels above the bottom
    // edge: the middle of the 100 by 60 button in the corner. The press takes one frame and the
    // release the next, hence two frames of 0.1 s per tap.
    input.InjectTap(50, 1280 - 30);
    Frame(0.1);
    Frame(0.1);
  };
  tap();
  tap();  // 0.2 s later
  EXPECT_EQ(clicks, 1);
  Frame(0.2);
  // This is only 0.4 s after the ignored second click, so its being counted shows that an ignored
  // click does not start the half second anew.
  tap();  // 0.6 s after the first: free again
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, AFrameAnimationPlaysItsFramesOnceThenFinishes) {
  engine::GameObject& object = Element("Anim", {10, 10});
  auto& image = object.AddComponent<engine::ui::Image>();
  auto& animation = object.AddComponent<UGUIAnimation>();
  animation.SpriteFrames = {Picture(0), Picture(1), Picture(2)};
  int finished = 0;
  animation.onFinished = [&finished] { ++finished; };
  animation.Play();
  Frame(0.2);  // not past 1/5 s yet
  EXPECT_EQ(animation.frameIndex(), 0);
  Frame(0.01);
  EXPECT_EQ(animation.frameIndex(), 1);
  ASSERT_NE(image.overrideSprite(), std::nullopt);
  EXPECT_EQ(*image.overrideSprite(), Picture(1));
  // Each step of 0.21 s is just over the 0.2 s a frame lasts, so it moves on by exactly one frame.
  Frame(0.21);
  EXPECT_EQ(*image.overrideSprite(), Picture(2));
  EXPECT_EQ(finished, 0);
  // The last picture gets its full time as well: the animation finishes on this step, not when the
  // picture first appears.
  Frame(0.21);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(*image.overrideSprite(), Picture(2)) << "the last frame stays";

  animation.Loop = true;
  animation.Rewind({});
  // From frame 0 the four steps lead to 1, 2, 0 and 1. The animation had finished before, so
  // Rewind also sets it playing again.
  for (int i = 0; i < 4; ++i) Frame(0.21);
  EXPECT_TRUE(animation.IsPlaying());
  EXPECT_EQ(animation.frameIndex(), 1) << "past the end it starts over";
}

TEST_F(WidgetsTest, ASwitchShowsItsOnOrOffPictureAndTheSliderClampsItsFill) {
  engine::GameObject& object = Element("Toggle", {100, 50});
  object.AddComponent<engine::ui::Image>();
  auto& toggle = object.AddComponent<engine::ui::Toggle>();
  auto& look = object.AddComponent<CustomToggle>();
  look.on = &world.CreateObject("On", &object);
  look.off = &world.CreateObject("Off", &object);
  std::vector<bool> heard;
  look.Init([&heard](bool on) { heard.push_back(on); });
  // Turned on silently first, so that the next call is a real change from on to off and the list
  // of heard values begins with false.
  toggle.SetIsOnWithoutNotify(true);
  toggle.SetIsOn(false);
  EXPECT_FALSE(look.on->activeSelf());
  EXPECT_TRUE(look.off->activeSelf());
  toggle.SetIsOn(true);
  EXPECT_TRUE(look.on->activeSelf());
  EXPECT_FALSE(look.off->activeSelf());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  engine::GameObject& bar = Element("Slider", {300, 20});
  auto& slider = bar.AddComponent<CustomSlider>();
  engine::GameObject& fill = Element("Fill", {300, 20});
  slider.fill = &fill.AddComponent<engine::ui::Image>();
  slider.fill->SetType(engine::ui::Image::Type::Filled);
  slider.knob = Element("Knob", {20, 20}).GetComponent<engine::ui::RectTransform>();
  const engine::ScopedLogCapture logs;
  // 1.7 and -1 are clamped to 1 and 0. The knob travels the 300 units of the fill's width, so half
  // full puts it at 150.
  for (const auto& [value, filled, x] :
       {std::tuple{1.7f, 1.0f, 300.0f}, {0.5f, 0.5f, 150.0f}, {-1.0f, 0.0f, 0.0f}}) {
    slider.SetFill(value);
    EXPECT_FLOAT_EQ(slider.fill->fillAmount(), filled) << value;
    EXPECT_FLOAT_EQ(slider.knob->anchoredPosition().x, x) << value;
  }
  // The knob's every offset is detail for a developer, not a line of the run's log.
  EXPECT_EQ(logs.Count(engine::LogLevel::Info), 0u);
}

TEST_F(WidgetsTest, ASafeAreaRectangleFitsTheSafeAreaAndItsBackgroundReachesTheEdgesAgain) {
  // Has to be set before the adapter is added, since its anchors are checked with no frame in
  // between. The area spans 60 to 1220 of the 1280 pixels, which gives the two anchors and the
  // height of 1160.
  ui.SetSafeArea({0, 60, 720, 1160});  // 60 pixels off the bottom and the top
  engine::GameObject& area = world.CreateObject("SafeArea", &Canvas());
  auto& areaRect = area.AddComponent<engine::ui::RectTransform>();
  areaRect.SetAnchors({0, 0}, {1, 1});
  areaRect.SetSizeDelta({0, 0});
  auto& adapter = area.AddComponent<UIAdapter>();
  EXPECT_FLOAT_EQ(adapter.anchorMin().y, 60.0f / 1280);
  EXPECT_FLOAT_EQ(adapter.anchorMax().y, 1220.0f / 1280);
  EXPECT_FLOAT_EQ(areaRect.CanvasRect().height, 1160);

  engine::GameObject& background = world.CreateObject("Background", &area);
  auto& backgroundRect = background.AddComponent<engine::ui::RectTransform>();
  // Stretched over its parent, the background would be 1160 high like the safe area. The component
  // added below has to undo that inset, which is checked after one frame.
  backgroundRect.SetAnchors({0, 0}, {1, 1});
  backgroundRect.SetSizeDelta({0, 0});
  background.AddComponent<IgnoreUIAdapter>();
  Frame();
  EXPECT_FLOAT_EQ(backgroundRect.CanvasRect().y, 0);
  EXPECT_FLOAT_EQ(backgroundRect.CanvasRect().height, 1280);
  EXPECT_FLOAT_EQ(backgroundRect.CanvasRect().width, 720) << "no inset on the sides";
}

TEST_F(WidgetsTest, TheFrameRateOverlayShowsTheAverageOfEachInterval) {
  engine::GameObject& object = Element("Fps", {200, 200});
  auto& text = object.AddComponent<engine::ui::Text>();
  auto& fps = object.AddComponent<FPS>();
  Frame(0.02);
  EXPECT_EQ(world.time().targetFrameRate, 60);
  // 50 more frames of 0.02 s bring the total to 1.02 s, time enough for an interval to end. The
  // label gives the measured rate, 1 / 0.02 = 50, and not the target of 60.
  for (int i = 0; i < 50; ++i) Frame(0.02);
  EXPECT_EQ(fps.label(), "50.00FPS");
  EXPECT_EQ(text.text(), "50.00FPS");
}

}  // namespace
}  // namespace game
