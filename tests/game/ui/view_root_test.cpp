/*
 * Opens, queues and closes views on a root and checks their depths, serial ids, callbacks, layout
 * references and count announcements. A view whose layout is already loaded opens inside AddView,
 * others in a later frame, and much of the expected order follows from that difference. Status
 * handlers append to a shared event list, so one comparison shows both what was reported and when.
 * The last test builds the real layers and checks their sort ranges and sounds.
 */
#include "game/ui/view_root.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/log/log.h"
#include "game/ui/view_count_broadcast.h"
#include "game/ui/view_layers.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

class TestRoot : public GGRoot<TestRoot> {};

const char* StatusName(ViewStatus status) {
  switch (status) {
    case ViewStatus::ShowSuccess:
      return "ShowSuccess";
    case ViewStatus::BusinessCompleted:
      return "BusinessCompleted";
    case ViewStatus::BusinessFailed:
      return "BusinessFailed";
    case ViewStatus::Destroy:
      return "Destroy";
  }
  // Reached only for a value outside the four cases.
  return "?";
}

class ViewRootTest : public UiFrameworkTest {
 protected:
  ViewRootTest() {
    engine::GameObject& object = world.CreateObject("Layer");
    object.AddComponent<engine::Canvas>();
    root = &object.AddComponent<TestRoot>();
    // With a base of 10, the first stacked view gets depth 11.
    root->SetBaseSortOrder(10);
  }

  // Opens a view of class T, waiting a frame for its layout when it is not loaded yet.
  template <class T>
  T* Open() {
    T* opened = nullptr;
    root->AddView<T>([&opened](T& view) { opened = &view; });
    // A frame is stepped only when the layout was not loaded yet and the callback has not run.
    if (!opened) Frame();
    EXPECT_NE(opened, nullptr);
    return opened;
  }

  ViewStatusHandler Recorder(std::string tag) {
    return [this, tag = std::move(tag)](ViewStatus status) {
      events.push_back(tag + ":" + StatusName(status));
    };
  }

  TestRoot* root = nullptr;
  std::vector<std::string> events;
};

TEST_F(ViewRootTest, DepthsStackAboveTheBaseAndReuseTheTopOneWhenItCloses) {
  TestGameView* first = Open<TestGameView>();
  TestGameView* second = Open<TestGameView>();
  EXPECT_EQ(first->Depth(), 11);
  EXPECT_EQ(second->Depth(), 12);
  EXPECT_EQ(second->gameObject().GetComponent<engine::Canvas>()->sortingOrder(), 12);
  EXPECT_EQ(second->gameObject().parent(), &root->gameObject());

  second->Close();
  // The new depth is one above the highest view still open, 11 + 1 = 12, and not a running count
  // that would give 13. Once no view is left, stacking starts again at 11.
  EXPECT_EQ(Open<TestGameView>()->Depth(), 12);

  for (GGView* view : root->OpenViews()) view->Close();
  EXPECT_EQ(root->ChildrenCount(), 0);
  EXPECT_EQ(Open<TestGameView>()->Depth(), 11);
}

TEST_F(ViewRootTest, SerialIdsFollowTheCallsNotTheOrderLayoutsFinishLoading) {
  Open<TestCachedView>()->Close();  // serial 1; its layout stays loaded, so it next opens at once

  std::vector<std::pair<std::string, uint32_t>> opened;
  auto note = [&opened](GGView& view) { opened.emplace_back(view.AddressName(), view.SerialId()); };
  root->AddView<TestGameView>(note);
  root->AddView<TestCachedView>(note);
  root->AddQueueView<TestPopupView>(note);
  ASSERT_EQ(opened.size(), 1u) << "the cached layout opens before AddView returns";
  Frame();

  using Opened = std::vector<std::pair<std::string, uint32_t>>;
  // The three calls take serials 2, 3 and 4 at once. The cached view opens first with its 3, and
  // the other two follow in the next frame with 2 and 4.
  EXPECT_EQ(opened, (Opened{{"TestCachedView", 3}, {"TestGameView", 2}, {"TestPopupView", 4}}));
}

TEST_F(ViewRootTest, QueuedViewsOpenOneAfterAnother) {
  std::vector<std::string> opened;
  root->AddQueueView<TestGameView>([&](GGView& v) { opened.push_back(v.AddressName()); },
                                   Recorder("game"));
  root->AddQueueView<TestPopupView>([&](GGView& v) { opened.push_back(v.AddressName()); },
                                    Recorder("popup"));
  Frame();
  // The second frame gives the popup a chance to open too early; it must wait for the first view
  // to close.
  Frame();
  ASSERT_EQ(opened, std::vector<std::string>{"TestGameView"});
  // The view that is open still counts as queued until it closes, hence 2 here and 1 once the
  // popup has taken its place.
  EXPECT_EQ(root->QueuedCount(), 2u);

  root->OpenViews().front()->Close();
  // Closing does not open the next view by itself; that happens in the following frame.
  EXPECT_EQ(opened.size(), 1u);
  Frame();
  EXPECT_EQ(opened, (std::vector<std::string>{"TestGameView", "TestPopupView"}));
  EXPECT_EQ(root->QueuedCount(), 1u);
  EXPECT_EQ(root->OpenViews().front()->Depth(), 11);
  EXPECT_EQ(events,
            (std::vector<std::string>{"game:ShowSuccess", "game:Destroy", "popup:ShowSuccess"}));
}

TEST_F(ViewRootTest, AQueuedViewWhoseLayoutFailsIsSkippedAndTheNextOneOpens) {
  engine::ScopedLogCapture log;
  root->AddQueueView<TestMissingView>({}, Recorder("missing"));
  root->AddQueueView<TestGameView>({}, Recorder("game"));
  Frame();
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Asset for TestMissingView failed to load."));
  // The failed view reports no status at all, so its opener hears nothing. The remaining count of
  // 1 is the game view, now open.
  EXPECT_EQ(events, std::vector<std::string>{"game:ShowSuccess"});
  EXPECT_EQ(root->QueuedCount(), 1u);
}

TEST_F(ViewRootTest, StatusReachesTheOpenerInOrder) {
  TestPopupView* view = nullptr;
  root->AddView<TestPopupView>(
      [&](TestPopupView& v) {
        events.push_back("onDidShow");
        view = &v;
      },
      [&](ViewStatus status) {
        events.push_back(std::string(StatusName(status)) +
                         " open=" + std::to_string(root->ChildrenCount()));
      });
  Frame();
  ASSERT_NE(view, nullptr);
  view->RaiseStatus(ViewStatus::BusinessCompleted);
  view->RaiseStatus(ViewStatus::BusinessFailed);
  view->Close();
  view->Close();  // a second close (a double tap) neither removes again nor reports again
  // ShowSuccess comes before the opener's callback, with the view already counted. Destroy comes
  // after the view has left the root, so a handler that reads the count there sees 0.
  EXPECT_EQ(events,
            (std::vector<std::string>{"ShowSuccess open=1", "onDidShow", "BusinessCompleted open=1",
                                      "BusinessFailed open=1", "Destroy open=0"}));
  // Closing only marks the object for destruction, which is why the view can still be read here.
  EXPECT_TRUE(view->gameObject().IsDestroying());
}

TEST_F(ViewRootTest, AClosedViewReleasesItsLayoutUnlessCached) {
  Open<TestGameView>()->Close();
  EXPECT_EQ(References("TestGameView"), 0);
  EXPECT_FALSE(root->IsLayoutLoaded("TestGameView"));
  bool opened = false;
  root->AddView<TestGameView>([&](TestGameView&) { opened = true; });
  EXPECT_FALSE(opened) << "loaded anew, so it opens in a later frame";
  Frame();
  EXPECT_TRUE(opened);

  Open<TestCachedView>()->Close();
  // The cached layout keeps its one reference with no view open, while the other layout dropped to
  // 0 as soon as its view closed.
  EXPECT_EQ(References("TestCachedView"), 1);
  opened = false;
  root->AddView<TestCachedView>([&](TestCachedView&) { opened = true; });
  EXPECT_TRUE(opened) << "a cached layout opens from memory before AddView returns";
}

TEST_F(ViewRootTest, ViewsOfOneTypeShareOneLayoutReleasedWithTheLastOne) {
  std::vector<TestGameView*> views;
  root->AddView<TestGameView>([&](TestGameView& v) { views.push_back(&v); });
  root->AddView<TestGameView>([&](TestGameView& v) { views.push_back(&v); });
  Frame();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(References("TestGameView"), 1) << "two overlapping loads keep one reference";

  views[0]->Close();
  EXPECT_EQ(References("TestGameView"), 1);
  EXPECT_TRUE(root->IsLayoutLoaded("TestGameView"));
  // No frame is needed: the second view still holds the layout, so this one opens inside the call.
  root->AddView<TestGameView>([&](TestGameView& v) { views.push_back(&v); });
  ASSERT_EQ(views.size(), 3u) << "still loaded while a view of it is open";

  views[1]->Close();
  views[2]->Close();
  EXPECT_EQ(References("TestGameView"), 0);
  EXPECT_FALSE(root->IsLayoutLoaded("TestGameView"));
}

TEST_F(ViewRootTest, AViewAtAnExplicitOrderLeavesTheDepthsOfOtherViewsAlone) {
  TestGameView* stacked = Open<TestGameView>();
  ASSERT_EQ(stacked->Depth(), 11);
  std::vector<TestPopupView*> fixed;
  // The explicit order is added to the root's base, 10 + 1 = 11, the depth the stacked view
  // already has.
  for (int i = 0; i < 2; ++i)
    root->AddView<TestPopupView>(1, [&](TestPopupView& v) { fixed.push_back(&v); });
  Frame();
  ASSERT_EQ(fixed.size(), 2u) << "the same type opens twice at one order";
  EXPECT_EQ(fixed[0]->Depth(), 11);
  EXPECT_EQ(fixed[1]->Depth(), 11);

  fixed[0]->Close();
  fixed[1]->Close();
  // If closing the two fixed views had freed depth 11, this view would get 11 as well.
  EXPECT_EQ(Open<TestGameView>()->Depth(), 12) << "11 is still the first view's";
}

TEST_F(ViewRootTest, EveryOpenAndRemovalAnnouncesTheCountOnce) {
  std::vector<std::pair<std::string, int>> counts;
  int key = 0;
  const auto handler = ViewCountBroadcast::Handler::Keyed(
      &key, [&counts](const std::string& name, int count) { counts.emplace_back(name, count); });
  // The second subscription has the same key and is refused; otherwise each count would be listed
  // twice.
  ViewCountBroadcast::SubscribeViewCountOnce(handler);
  ViewCountBroadcast::SubscribeViewCountOnce(handler);

  TestGameView* first = Open<TestGameView>();
  Open<TestGameView>();
  first->Close();
  root->AddQueueView<TestPopupView>();
  Frame();
  // The handler writes to a local list while the broadcast is static, so it must be removed before
  // the test ends. The view opened next would announce 3, and the list must not contain it.
  ViewCountBroadcast::UnsubscribeViewCount(handler);
  Open<TestGameView>();

  using Counts = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(counts, (Counts{{"Layer", 1}, {"Layer", 2}, {"Layer", 1}, {"Layer", 2}}));
}

TEST_F(ViewRootTest, ALayoutThatCannotBecomeAViewOpensNothing) {
  engine::ScopedLogCapture log;
  bool heard = false;
  // One flag serves all four callbacks, so any of them running fails the test.
  root->AddView<TestMissingView>([&](TestMissingView&) { heard = true; },
                                 [&](ViewStatus) { heard = true; });
  root->AddView<TestHollowView>([&](TestHollowView&) { heard = true; },
                                [&](ViewStatus) { heard = true; });
  Frame();
  Frame();
  EXPECT_FALSE(heard);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Asset for TestMissingView failed to load."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no TestHollowView view component"));
  EXPECT_EQ(root->ChildrenCount(), 0);
  // The hollow layout does load, so this checks that no object built from it stays under the root,
  // and the next line that its reference is given back.
  EXPECT_EQ(root->gameObject().childCount(), 0u);
  EXPECT_EQ(References("TestHollowView"), 0);
}

TEST_F(ViewRootTest, DelayedCallsRunOnScaledOrRealTime) {
  TestGameView* view = Open<TestGameView>();
  std::vector<std::string> ran;
  world.SetTimeScale(0);
  view->InvokeDelay(0.5f, [&] { ran.push_back("scaled"); });
  view->InvokeDelayRealtime(0.5f, [&] { ran.push_back("real"); });
  // 60 frames make one second, past the 0.5 s delay, but at time scale 0 the scaled call gains no
  // time. The 40 frames at scale 1 add about 0.67 s, enough for it to run.
  frames.Step(1.0 / 60.0, 60);
  EXPECT_EQ(ran, std::vector<std::string>{"real"});
  world.SetTimeScale(1);
  frames.Step(1.0 / 60.0, 40);
  EXPECT_EQ(ran, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(ViewRootTest, RootGoingWithItsSceneDropsViewsLayoutsAndPendingLoads) {
  Open<TestGameView>();
  root->AddView<TestPopupView>();  // still loading when the scene goes
  ASSERT_EQ(TestRoot::Instance(), root);
  world.ReplaceActiveScene("Next");
  // The frame gives the pending load a chance to finish after its root is gone; it must neither
  // open a view nor keep a reference. From here on the root pointer is stale, so the test asks
  // Instance instead.
  Frame();
  EXPECT_EQ(TestRoot::Instance(), nullptr);
  EXPECT_EQ(References("TestGameView"), 0);
  EXPECT_EQ(References("TestPopupView"), 0);
}

// Leaves out the extra root of ViewRootTest, because CreateViewLayers makes its own.
class ViewLayersTest : public UiFrameworkTest {};

TEST_F(ViewLayersTest, LayersAreNamedCanvasesWithTheirOwnRangeAndPopupsPlayASound) {
  const ViewLayers layers = CreateViewLayers(world);
  EXPECT_EQ(GameBase::Instance(), &layers.game);
  EXPECT_EQ(NiceBase::Instance(), &layers.popups);
  EXPECT_EQ(ToastBase::Instance(), &layers.toasts);
  EXPECT_EQ(layers.popups.gameObject().name(), "NiceBase");
  EXPECT_EQ(layers.toasts.gameObject().GetComponent<engine::Canvas>()->sortingOrder(),
            kToastBaseSortOrder);

  // The audio queue is shared by the whole process, so requests made earlier are cleared before
  // counting.
  engine::SharedAudio().ClearRequests();
  std::vector<int> depths;
  auto note = [&depths](GGView& v) { depths.push_back(v.Depth()); };
  layers.game.AddView<TestGameView>(note);
  layers.popups.AddView<TestPopupView>(note);
  layers.popups.AddQueueView<TestGameView>(note);
  layers.toasts.AddView<TestPopupView>(note);
  Frame();
  // The queued view stacks on the popup already open in that layer, which gives base + 1 and then
  // base + 2. The other layers count from their own bases.
  EXPECT_EQ(depths, (std::vector<int>{kGameBaseSortOrder + 1, kNiceBaseSortOrder + 1,
                                      kNiceBaseSortOrder + 2, kToastBaseSortOrder + 1}));
  std::vector<std::string> sounds;
  for (const engine::AudioRequest& r : engine::SharedAudio().Requests()) sounds.push_back(r.name);
  // The sound belongs to the layer and not to the view class: the game view queued among the
  // popups plays it, and the popup view among the toasts does not.
  EXPECT_EQ(sounds, (std::vector<std::string>{"popup", "popup"}));
}

}  // namespace
}  // namespace game::testing
