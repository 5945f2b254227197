/*
 * Tests the guides that point the player at something to tap: a mask with a hole over a target
 * button, the first cash-out guide that a level load triggers, and the board guide that follows
 * taps on tiles. The fixture registers the prefab loader and opens the in-game bar, whose cash-out
 * button is the usual target. GuidePresenter builds a step from a request, GuideController keeps
 * the hole and GuideMaterial holds its shape values. A step counts as over when no GuideStep is
 * found in the world, which takes a frame after it finishes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/play/raycast.h"
#include "game/screens/currency_toast.h"
#include "game/screens/game_view.h"
#include "game/screens/guide/guide_controller.h"
#include "game/screens/guide/guide_mask.h"
#include "game/screens/guide/guide_material.h"
#include "game/screens/guide/guide_presenter.h"
#include "game/screens/main_view.h"
#include "play_screens_fixture.h"

namespace game::testing {
namespace {

class GuideTest : public PlayScreensTest {
 protected:
  GuideTest() {
    // The loader has to be registered before a guide is shown, because guides load their layout
    // through it. The destructor takes it out again, so that the world keeps no pointer to it.
    world.RegisterService<engine::AssetLoader>(&loader);
    bar = Open<VOQGameView>(layers->game);
    EXPECT_NE(bar, nullptr);
    Frame();
  }
  ~GuideTest() override { world.UnregisterService<engine::AssetLoader>(&loader); }

  engine::ui::RectTransform& LayerRect() const {
    return *layers->game.gameObject().GetComponent<engine::ui::RectTransform>();
  }
  engine::ui::Button& CashOut() const {
    return *Child<engine::ui::Button>(*bar->currency(), "Button_CashOut");
  }
  engine::ui::Button& Setting() const { return *Child<engine::ui::Button>(*bar, "Button_Setting"); }
  static engine::ui::RectTransform& RectOf(const engine::Component& c) {
    return *c.gameObject().GetComponent<engine::ui::RectTransform>();
  }
  // Searches the whole world and returns null when no guide is up, which is how the tests see that
  // a step has gone.
  GuideStep* Step() const { return world.FindObjectOfType<GuideStep>(); }
  GuideMaterial* Material() const { return world.FindObjectOfType<GuideMaterial>(); }

  // Shows a guide over the cash-out button and runs the frame its layout needs to load.
  void Show(GuideRequest request) {
    GuidePresenter::ShowGuide(LayerRect(), RectOf(CashOut()), std::move(request));
    Frame();
    Frame();
  }

  VOQGameView* bar = nullptr;
};

TEST_F(GuideTest, OnlyATapInsideTheHoleReachesTheTargetAndEndsTheStep) {
  int clicks = 0, settingClicks = 0;
  CashOut().AddClickListener([&clicks] { ++clicks; });
  Setting().AddClickListener([&settingClicks] { ++settingClicks; });
  int finished = 0;
  GuideRequest request;
  request.showMask = true;
  request.showFinger = true;
  request.fingerOffset = {0, -50, 0};
  request.clickKind = GuideClickKind::ButtonClick;
  request.onFinish = [&finished] { ++finished; };
  Show(request);
  ASSERT_NE(Step(), nullptr);

  // Just outside the button's left edge, and on the settings button: both swallowed.
  const engine::ui::UiRect button = RectOf(CashOut()).CanvasRect();
  // Canvas rectangles and taps count y from opposite edges, so the centre is mirrored on the
  // height of 1280: a centre at 200 is tapped at 1080.
  input.InjectTap(button.x - 2, 1280 - button.center().y);
  Frame();
  Frame();
  Tap(Setting());
  // Leaves time for a late click to arrive before the counters are checked.
  Run(0.5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(settingClicks, 0);
  EXPECT_EQ(finished, 0);

  Tap(CashOut());
  // One tap does both: it passes through the hole to the button and ends the step.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(finished, 1);
  Frame();
  EXPECT_EQ(Step(), nullptr) << "the guide is gone";
  Tap(Setting());
  EXPECT_EQ(settingClicks, 1) << "the screen takes taps again";
}

TEST_F(GuideTest, TheHoleShrinksOntoItsTargetInHalfASecondOfRealTime) {
  for (const GuideShape shape : {GuideShape::Rect, GuideShape::Circle}) {
    SCOPED_TRACE(static_cast<int>(shape));
    GuideRequest request;
    request.showMask = true;
    request.shape = shape;
    // The step closes itself after a second, so the next shape starts without an old guide in the
    // world.
    request.autoCloseSeconds = 1;
    Show(request);
    GuideMaterial* material = Material();
    ASSERT_NE(material, nullptr);
    const engine::ui::UiRect target = RectOf(CashOut()).CanvasRect();
    const float hx = target.width / 2, hy = target.height / 2;
    // The circle must reach the corners of the button, so its radius is half the diagonal: half
    // sizes of 30 and 40 give 50.
    const float radius = std::sqrt(hx * hx + hy * hy);
    auto size = [&] {
      // The rectangle's value is a half width and the circle's a radius, hence the different
      // expected sizes below.
      return shape == GuideShape::Rect ? material->GetFloat("_SliderX")
                                       : material->GetFloat("_Slider");
    };
    const float full = shape == GuideShape::Rect ? hx : radius;
    // The hole starts at three times the size, but it has been shrinking during the frames that
    // Show ran, so the check asks for more than twice.
    EXPECT_GT(size(), 2 * full) << "starts three times the target's size";
    Run(0.6);
    EXPECT_FLOAT_EQ(size(), full);
    EXPECT_FLOAT_EQ(material->center().x, target.center().x);
    EXPECT_FLOAT_EQ(material->center().y, target.center().y);

    // A target that moves and grows (a popup still opening) keeps the hole on it.
    engine::ui::RectTransform& rect = RectOf(CashOut());
    const engine::Vec2 position = rect.anchoredPosition();
    const engine::Vec2 sizeDelta = rect.sizeDelta();
    rect.SetAnchoredPosition(position + engine::Vec2{-40, -30});
    rect.SetSizeDelta(sizeDelta * 1.5f);
    // One frame is enough for the hole to follow. The shrinking is over, so it takes the new size
    // at once.
    Frame();
    const engine::ui::UiRect moved = rect.CanvasRect();
    EXPECT_FLOAT_EQ(material->center().x, moved.center().x);
    EXPECT_FLOAT_EQ(material->center().y, moved.center().y);
    const float hxMoved = moved.width / 2, hyMoved = moved.height / 2;
    EXPECT_FLOAT_EQ(size(), shape == GuideShape::Rect
                                ? hxMoved
                                : std::sqrt(hxMoved * hxMoved + hyMoved * hyMoved));
    // Puts the button back, since the second shape uses the same one and the later tests of its
    // size start from it.
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(sizeDelta);
    // Together with the first 0.6 s this passes the one second after which the step closes itself.
    Run(0.6);
    EXPECT_EQ(Step(), nullptr) << "the step ended by its time";
  }
}

TEST_F(GuideTest, AStepWithoutTimeOrClickStaysUntilSomethingElseEndsIt) {
  GuideRequest request;
  request.showMask = true;
  Show(request);
  // The request names no click kind, so a tap on the target does not end the step.
  Tap(CashOut());
  Run(5);
  ASSERT_NE(Step(), nullptr);
  Step()->Finish();
  Frame();
  EXPECT_EQ(Step(), nullptr);
}

TEST_F(GuideTest, AMaskWithoutItsImageOrItsLooksReportsAndDoesNotStart) {
  struct Case {
    bool image;
    bool looks;
    const char* error;
  };
  // Each case leaves out one of the two things a mask needs, and the error text tells which one
  // was missed.
  for (const Case c : {Case{false, true, "mask初始化失败"}, Case{true, false, "材质未赋值"}}) {
    SCOPED_TRACE(c.error);
    engine::ScopedLogCapture log;
    engine::GameObject& object = world.CreateObject("Mask", &layers->game.gameObject());
    object.AddComponent<engine::ui::RectTransform>();
    if (c.image) object.AddComponent<engine::ui::Image>();
    // Built by hand rather than from the layout, so in the second case both material pointers stay
    // unset.
    auto& mask = object.AddComponent<GuideController>();
    if (c.looks) {
      mask.rectMat = &world.CreateObject("Rect", &object).AddComponent<GuideMaterial>();
      mask.circleMat = &world.CreateObject("Circle", &object).AddComponent<GuideMaterial>();
    }
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << Joined(log);
    EXPECT_FALSE(mask.IsReady());
    // Asking an unready mask for a guide must leave it without a hole.
    mask.Guide(nullptr, RectOf(CashOut()), GuideShape::Rect);
    EXPECT_FALSE(mask.hole()) << "no hole, so nothing passes through";
    world.Destroy(object);
  }
}

TEST_F(GuideTest, TheFirstCashOutGuideShowsOnceAtItsLevelOverTheButton) {
  struct Case {
    int level;
    bool shows;
  };
  // The order matters because the cases share the stored flag: level 2 is too early, the first
  // pass at level 3 shows the guide and clears the flag, and the second pass at level 3 finds it
  // cleared.
  for (const Case c : {Case{2, false}, Case{3, true}, Case{3, false}}) {
    SCOPED_TRACE(c.level);
    GameData::SetLevel(c.level);
    // Raised by hand in place of a real level load; this event is what makes the bar consider the
    // guide.
    GameScene::LoadLevelCompletedEvent.Raise();
    Frame();
    Frame();
    EXPECT_EQ(Step() != nullptr, c.shows);
    if (!Step()) continue;
    EXPECT_FALSE(GameData::GetGuideWithdraw()) << "seen once it showed";
    const auto* mask = world.FindObjectOfType<GuideController>();
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->hole());
    EXPECT_FLOAT_EQ(mask->hole()->center().x, RectOf(CashOut()).CanvasRect().center().x);
    Tap(CashOut());  // the cash-out screen is not there yet: the guide ends all the same
    Frame();
    EXPECT_EQ(Step(), nullptr);
  }
}

// Started at the guide's level, the main screen lies over the bar: no tap through a hole could
// reach the button, so the guide waits, unseen, until the bar's screen is on top again.
TEST_F(GuideTest, TheFirstCashOutGuideWaitsWhileAnotherScreenCoversTheBar) {
  VOQMainView* main = Open<VOQMainView>(layers->game);
  ASSERT_NE(main, nullptr);
  GameData::SetLevel(3);
  GameScene::LoadLevelCompletedEvent.Raise();
  Run(0.5);
  EXPECT_EQ(Step(), nullptr) << "no guide over the main screen";
  EXPECT_TRUE(GameData::GetGuideWithdraw()) << "a guide that waits is not marked as seen";

  // The level event is not raised again. The waiting guide has to notice by itself that the bar is
  // on top.
  main->Close();
  Run(0.5);
  ASSERT_NE(Step(), nullptr) << "the guide shows once the bar is on top";
  EXPECT_FALSE(GameData::GetGuideWithdraw());
  const auto* mask = world.FindObjectOfType<GuideController>();
  ASSERT_TRUE(mask && mask->hole());
  EXPECT_FLOAT_EQ(mask->hole()->center().x, RectOf(CashOut()).CanvasRect().center().x);
}

TEST_F(GuideTest, TheBoardGuideRetiresTheNearestTileAtEachTapAndEndsOnTheThird) {
  const engine::PrefabAsset* asset = nullptr;
  // The result arrives through the callback during the next frame, so the pointer is checked only
  // after that frame has run.
  loader.LoadPrefab("GuideMask", [&](const auto& result) { asset = result.asset; });
  Frame();
  ASSERT_NE(asset, nullptr);
  engine::GameObject* root = loader.Instantiate(*asset);
  ASSERT_NE(root, nullptr);
  auto* guide = root->GetComponent<GuideMask>();
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->tilePos.size(), 3u);
  // Copies keep the positions valid while the taps change the guide and finally remove it.
  const std::vector<engine::Vec3> tiles = guide->tilePos;
  const std::vector<engine::Vec3> fingers = guide->fingerPos;
  engine::GameObject* finger = guide->finger;
  ASSERT_NE(finger, nullptr);

  // The last listed tile first, a little off its middle: the finger stays on the first.
  Raycast::RayCastEvent.Raise({tiles[2].x + 0.1f, tiles[2].y - 0.1f, 0});
  EXPECT_TRUE(guide->done(2));
  EXPECT_FLOAT_EQ(finger->localPosition().x, fingers[0].x);
  // With tiles 2 and 0 retired, tile 1 is the one left, so the finger moves to its position.
  Raycast::RayCastEvent.Raise(tiles[0]);
  EXPECT_TRUE(guide->done(0));
  EXPECT_FLOAT_EQ(finger->localPosition().x, fingers[1].x);
  EXPECT_FLOAT_EQ(finger->localPosition().y, fingers[1].y);
  Raycast::RayCastEvent.Raise(tiles[1]);
  Frame();
  EXPECT_EQ(world.FindObjectOfType<GuideMask>(), nullptr) << "gone after the third tap";
  // Balances the load, and comes after the instance made from the asset has gone.
  loader.Release(asset);
}

}  // namespace
}  // namespace game::testing
