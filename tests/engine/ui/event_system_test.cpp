/*
 * Drives the UI event system with injected pointer input and checks which objects hear about it,
 * and in what order. Tests place images on the fixture's canvas, inject presses, moves and
 * releases, and run frames; handlers on those objects append to one shared log, which is then
 * compared. A second route needs no frame: a direct raycast query gives the names of the hit
 * objects, topmost first. Objects are placed with y going up, while the pointer works in screen
 * pixels, so y values pass through ScreenY on the way in.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hole_filter.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

using Log = std::vector<std::string>;

// Writes "<object>:<event>" for every pointer event it receives.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  // Holds the log by reference, so all recorders of a test write into one list and the order
  // between objects shows too.
  explicit Recorder(Log& log) : log_(log) {}
  void OnPointerDown(const PointerEventData&) override { Add("down"); }
  void OnPointerUp(const PointerEventData&) override { Add("up"); }
  void OnPointerClick(const PointerEventData&) override { Add("click"); }
  void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
  void OnPointerExit(const PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(const PointerEventData&) override { Add("begindrag"); }
  void OnDrag(const PointerEventData& d) override {
    Add("drag@" + std::to_string(static_cast<int>(d.position.x)));
  }
  void OnEndDrag(const PointerEventData&) override { Add("enddrag"); }

 private:
  void Add(const std::string& what) { log_.push_back(gameObject().name() + ":" + what); }
  Log& log_;
};

// Only clicks.
class ClickOnly : public Component, public PointerClickHandler {
 public:
  explicit ClickOnly(Log& log) : log_(log) {}
  void OnPointerClick(const PointerEventData&) override {
    log_.push_back(gameObject().name() + ":click");
  }

 private:
  Log& log_;
};

class EventSystemTest : public UiTest {
 protected:
  Image& Target(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
    Image& image = ImageAt(name, parent, x, y, w, h);
    image.gameObject().AddComponent<Recorder>(log);
    return image;
  }
  std::vector<std::string> HitNames(float x, float y) {
    std::vector<RaycastResult> hits;
    events.RaycastAll({x, y}, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    return names;
  }

  Log log;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickInOrder) {
  Target("A", canvasObject, 100, 100, 100, 100);
  Tap(150, ScreenY(150));
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click"}));
}

// The move of 350 pixels is also past the drag threshold, so a drag begins although the pointer
// has left A. The pressed object keeps its hold on the pointer: up and enddrag still go to A after
// its exit, and the click is dropped because the release lands elsewhere.
TEST_F(EventSystemTest, ReleaseOutsideIsNoClickAndMovingOutExits) {
  Target("A", canvasObject, 100, 100, 100, 100);
  input.InjectPress(150, ScreenY(150));
  Frame();
  input.InjectMove(500, ScreenY(500));
  input.InjectRelease();
  Frame();
  Frame();
  EXPECT_EQ(log,
            (Log{"A:enter", "A:down", "A:exit", "A:begindrag", "A:drag@500", "A:up", "A:enddrag"}));
}

// Frames of a still pointer skip the raycast; what appeared under it meanwhile is still what
// the next press, and the next move, reach.
TEST_F(EventSystemTest, WhatAppearsUnderAStillPointerIsHitByTheNextPressAndEnteredAtTheNextMove) {
  input.InjectMove(150, ScreenY(150));
  Frame();
  Target("A", canvasObject, 100, 100, 100, 100);
  Frame();
  Frame();
  EXPECT_TRUE(log.empty()) << "no raycast, no enter, while the pointer stays";
  input.InjectMove(151, ScreenY(150));
  Frame();
  EXPECT_EQ(log, (Log{"A:enter"}));
  Target("B", canvasObject, 100, 100, 100, 100);  // on top of A
  Frame();
  // No movement this time: the press itself looks again, finds B, and moves the hover from A to B
  // before the down is sent.
  Tap(151, ScreenY(150));
  EXPECT_EQ(log, (Log{"A:enter", "A:exit", "B:enter", "B:down", "B:up", "B:click"}));
}

// Panel stays hovered while the pointer is over it or a child, so going from Left to Right sends
// it nothing. Enter runs from parent to child, exit from child to parent.
TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonParent) {
  GameObject& panel = Target("Panel", canvasObject, 0, 0, 400, 400).gameObject();
  Target("Left", panel, 0, 0, 100, 100);
  Target("Right", panel, 200, 0, 100, 100);
  input.InjectMove(50, ScreenY(50));
  Frame();
  input.InjectMove(250, ScreenY(50));
  Frame();
  input.InjectMove(600, ScreenY(50));
  Frame();
  EXPECT_EQ(log, (Log{"Panel:enter", "Left:enter", "Left:exit", "Right:enter", "Right:exit",
                      "Panel:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstParentWithAHandler) {
  GameObject& button = ImageAt("Button", canvasObject, 0, 0, 200, 100).gameObject();
  button.AddComponent<Recorder>(log);
  ImageAt("Label", button, 10, 10, 50, 50);  // drawn above the button, handles nothing
  // The hit is Label, but the log names Button, since a Recorder writes the name of the object it
  // sits on.
  Tap(20, ScreenY(20));
  EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:click"}));
}

TEST_F(EventSystemTest, ClickWithoutADownHandlerStillClicks) {
  ImageAt("C", canvasObject, 0, 0, 100, 100).gameObject().AddComponent<ClickOnly>(log);
  Tap(50, ScreenY(50));
  EXPECT_EQ(log, (Log{"C:click"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsAfterUp) {
  Target("D", canvasObject, 0, 0, 400, 400);
  input.InjectPress(100, ScreenY(100));
  Frame();
  input.InjectMove(105, ScreenY(100));  // under the 10-pixel threshold
  Frame();
  // 20 pixels from the press point, so begindrag is followed at once by a first drag, which
  // already reports 120.
  input.InjectMove(120, ScreenY(100));
  Frame();
  Frame();  // no movement: no drag event
  input.InjectMove(150, ScreenY(100));
  Frame();
  input.InjectRelease();
  Frame();
  // The drag handler is the click handler too, so the click still counts.
  EXPECT_EQ(log, (Log{"D:enter", "D:down", "D:begindrag", "D:drag@120", "D:drag@150", "D:up",
                      "D:click", "D:enddrag"}));
}

// Item takes the click and Scroll the drag; as these are different objects, the drag wins. The
// pointer goes from y 50 to 90, past the threshold but still on Item, so leaving Item can't be
// what stops the click.
TEST_F(EventSystemTest, ADragOfAnotherHandlerCancelsTheClick) {
  GameObject& scroll = Target("Scroll", canvasObject, 0, 0, 400, 400).gameObject();
  scroll.RemoveComponent(*scroll.GetComponent<Recorder>());
  struct DragOnly : Component, DragHandler {
    void OnDrag(const PointerEventData&) override {}
  };
  scroll.AddComponent<DragOnly>();
  ImageAt("Item", scroll, 0, 0, 400, 100).gameObject().AddComponent<ClickOnly>(log);
  input.InjectPress(100, ScreenY(50));
  Frame();
  input.InjectMove(100, ScreenY(90));
  input.InjectRelease();
  Frame();
  Frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, TopmostTargetTakesThePressAndTheQueryListsAllTopmostFirst) {
  GameObject& back = world.CreateObject("BackCanvas");
  back.AddComponent<RectTransform>();
  back.AddComponent<Canvas>().SetSortingOrder(-1);
  Target("Behind", back, 0, 0, 300, 300);  // made later, but on a lower canvas
  Target("Under", canvasObject, 0, 0, 300, 300);
  GameObject& parent = Target("Parent", canvasObject, 0, 0, 200, 200).gameObject();
  Target("Child", parent, 0, 0, 100, 100);
  Target("Far", canvasObject, 500, 500, 10, 10);
  Image& ghost = Target("Ghost", canvasObject, 0, 0, 300, 300);
  // Ghost is the last sibling and covers both points listed below, so it would head both lists if
  // it still took raycasts.
  ghost.SetRaycastTarget(false);

  EXPECT_EQ(HitNames(50, ScreenY(50)),
            (std::vector<std::string>{"Child", "Parent", "Under", "Behind"}));
  EXPECT_EQ(HitNames(150, ScreenY(150)), (std::vector<std::string>{"Parent", "Under", "Behind"}));
  EXPECT_TRUE(HitNames(400, ScreenY(50)).empty());
  EXPECT_FALSE(events.IsPointerOverUi({400, ScreenY(50)}));
  EXPECT_TRUE(events.IsPointerOverUi({505, ScreenY(505)}));

  // Hover reaches the parent too, so Parent is entered, but the down stops at Child. Under and
  // Behind lie below the same point and hear nothing.
  Tap(50, ScreenY(50));
  EXPECT_EQ(log, (Log{"Parent:enter", "Child:enter", "Child:down", "Child:up", "Child:click"}));
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
  Target("Board", canvasObject, 0, 0, 300, 300);
  GameObject& popup = Target("Popup", canvasObject, 0, 0, 300, 300).gameObject();
  auto& group = popup.AddComponent<CanvasGroup>();
  group.SetAlpha(0);  // a transparent panel still blocks
  EXPECT_EQ(HitNames(10, ScreenY(10)), (std::vector<std::string>{"Popup", "Board"}));
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(HitNames(10, ScreenY(10)), (std::vector<std::string>{"Board"}));
  popup.SetActive(false);
  EXPECT_EQ(HitNames(10, ScreenY(10)), (std::vector<std::string>{"Board"}));
}

TEST_F(EventSystemTest, HoleFilterLetsPressesThroughOnlyInsideTheHole) {
  Image& target = Target("Target", canvasObject, 100, 100, 100, 50);
  // Comes after Target and fills the screen, so it is on top wherever its filter doesn't let the
  // point through.
  Image& mask = Target("Mask", canvasObject, 0, 0, 720, 1280);
  auto& filter = mask.gameObject().AddComponent<HoleFilter>();
  EXPECT_EQ(HitNames(150, ScreenY(120)).front(), "Mask");  // no hole yet
  filter.SetHoleTarget(target.rectTransform());

  struct Case {
    float x, y;
    const char* topmost;
  };
  // The hole spans x 100 to 200 and y 100 to 150. Its low edges belong to it and its upper edge
  // doesn't: (100, 100) goes through, while y 150 meets the mask.
  for (const Case& c : {Case{150, 120, "Target"}, Case{100, 100, "Target"}, Case{99, 120, "Mask"},
                        Case{150, 150, "Mask"}, Case{600, 900, "Mask"}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(HitNames(c.x, ScreenY(c.y)).front(), c.topmost);
  }

  // The hole follows its target.
  target.rectTransform().SetAnchoredPosition({400, 400});
  // The hole is now x 400 to 500 and y 400 to 450, so the filter can't keep the rect it saw in
  // SetHoleTarget.
  EXPECT_EQ(HitNames(150, ScreenY(120)).front(), "Mask");
  EXPECT_EQ(HitNames(450, ScreenY(420)).front(), "Target");

  Tap(450, ScreenY(420));
  EXPECT_EQ(log.back(), "Target:click");
  log.clear();
  Tap(10, ScreenY(10));
  EXPECT_EQ(log.back(), "Mask:click");

  // A destroyed target leaves no hole.
  world.DestroyImmediate(target.gameObject());
  EXPECT_EQ(HitNames(450, ScreenY(420)).front(), "Mask");
}

// The listener destroys the very button that is sending the click, so dispatch has to finish
// without that object. The reference named button dangles from the first tap on and must not be
// used after it.
TEST_F(EventSystemTest, HandlerDestroyingItsObjectIsSafe) {
  Button& button = ImageAt("B", canvasObject, 0, 0, 100, 100).gameObject().AddComponent<Button>();
  Target("Under", canvasObject, 0, 0, 100, 100).SetRaycastTarget(false);
  int clicks = 0;
  button.AddClickListener([&] {
    ++clicks;
    world.DestroyImmediate(button.gameObject());
  });
  Tap(50, ScreenY(50));
  Tap(50, ScreenY(50));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui::testing
