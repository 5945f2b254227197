/*
 * Follows ad views to their end: closed by the countdown, closed early, replaced by another show,
 * or taken down with the bootstrap. Two tests report a close from another thread and join it
 * before going on, which fixes the order of the calls while still crossing threads. The views are
 * counted from the world's roots as well as asked of the overlay, so a view the overlay has
 * forgotten but left behind would be noticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/bootstrap/sdk_bootstrap.h"
#include "tests/platform/ads/ad_overlay_fixture.h"

namespace platform::testing {
namespace {

// Every root of the world that is a live ad view.
int LiveAdViews(const engine::World& world) {
  int count = 0;
  world.ForEachRoot([&](engine::GameObject& root) {
    // A root already being destroyed is skipped, so the count can be checked before the frame that
    // removes it.
    if (root.name() == SimulatedAdOverlay::kViewAddress && !root.IsDestroying()) ++count;
  });
  return count;
}

TEST_F(AdOverlayTest, TheViewGoesWhenTheNetworkClosesTheAd) {
  struct Case {
    const char* name;
    double earlyCloseRate;
    double closesAfter;
  };
  // An early-close rate of 1 closes the ad halfway through, at 2.5 of its 5 s.
  const Case cases[] = {{"at the end of the countdown", 0, 5}, {"closed early", 1, 2.5}};
  for (const Case& c : cases) {
    SimulatedUnitSettings settings;
    settings.fillRate = 1;
    settings.loadLatency = 1;
    settings.showSeconds = 5;
    settings.earlyCloseRate = c.earlyCloseRate;
    network().SetUnitSettings(kUnit, settings);
    AddPopupButton();
    // Each case adds another popup button, but a tap reaches only the topmost, so one click is
    // expected in the second case too.
    clicks = 0;
    LoadAndShow();
    frames.Run(c.closesAfter - 0.1);
    EXPECT_NE(overlay->ViewOf(kUnit), nullptr) << c.name;
    frames.Run(0.1 + kFrame);
    EXPECT_EQ(overlay->ViewOf(kUnit), nullptr) << c.name;
    EXPECT_EQ(LiveAdViews(world), 0) << c.name;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1) << c.name << ": the game takes taps again";
  }
}

TEST_F(AdOverlayTest, ConsecutiveShowsEachOpenAndCloseTheirOwnView) {
  LoadAndShow();
  const engine::GameObject* first = overlay->ViewOf(kUnit);
  ASSERT_NE(first, nullptr);
  // The id is kept because the pointer must not be followed once the first view is gone.
  const uint64_t firstId = first->id();
  frames.Run(5.0 + kFrame);
  ASSERT_EQ(overlay->ViewOf(kUnit), nullptr);

  LoadAndShow();
  const engine::GameObject* second = overlay->ViewOf(kUnit);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->id(), firstId);
  EXPECT_EQ(world.FindById(firstId), nullptr);
  EXPECT_EQ(CountdownOf(), "Closes in 5 s");
  frames.Run(5.0 + kFrame);
  EXPECT_EQ(overlay->ViewOf(kUnit), nullptr);
  EXPECT_EQ(LiveAdViews(world), 0);
}

TEST_F(AdOverlayTest, TwoAdsOnScreenCloseOneAtATime) {
  SimulatedUnitSettings shorter;
  shorter.fillRate = 1;
  shorter.loadLatency = 1;
  shorter.showSeconds = 2;
  network().SetUnitSettings("inter", shorter);
  LoadAndShow(kUnit);
  LoadAndShow("inter");
  ASSERT_EQ(LiveAdViews(world), 2);
  // Loading the second ad took just over 1 s and this run takes just over 2 s, so about 1.97 s of
  // the first ad's 5 s are left, shown as 2.
  frames.Run(2.0 + kFrame);
  EXPECT_EQ(overlay->ViewOf("inter"), nullptr);
  EXPECT_NE(overlay->ViewOf(kUnit), nullptr) << "the other ad is still on screen";
  EXPECT_EQ(CountdownOf(kUnit), "Closes in 2 s");
}

TEST_F(AdOverlayTest, ACloseForAUnitWithoutAViewDoesNothing) {
  LoadAndShow();
  std::thread([this] { overlay->Closed("interstitial"); }).join();
  Frame();
  EXPECT_NE(overlay->ViewOf(kUnit), nullptr);
  EXPECT_EQ(LiveAdViews(world), 1);
}

TEST_F(AdOverlayTest, TheCloseOfAnEarlierShowLeavesTheNextOneCovered) {
  Frame();  // the layout loads
  overlay->Opened("u", 5);
  // The first ad's close arrives from the worker, and the unit shows again in the same frame.
  std::thread([this] { overlay->Closed("u"); }).join();
  overlay->Opened("u", 5);
  // One frame has to deal with the close and the second opening together. Were the close applied
  // to whichever view the unit has by then, the new ad would lose its cover.
  Frame();
  EXPECT_NE(overlay->ViewOf("u"), nullptr);
  EXPECT_EQ(LiveAdViews(world), 1);
}

// The bootstrap of a normal run covers the simulated network's ads, and takes its views down
// when it ends.
TEST_F(AdOverlayTest, TheBootstrapInstallsTheOverlay) {
  auto bootstrap = std::make_unique<SdkBootstrap>(world, SdkBootstrapOptions{});
  // The bootstrap brings its own network, apart from the fixture's, so the view counted below
  // comes from the overlay it installed.
  SimulatedAdNetwork& booted = bootstrap->maxSdk().network();
  SimulatedUnitSettings settings;
  settings.fillRate = 1;
  settings.loadLatency = 1;
  booted.SetDefaultSettings(settings);
  booted.Load("INTER", "ins");
  frames.Run(1.0 + kFrame);
  booted.Show("INTER", "ins");
  Frame();
  EXPECT_EQ(LiveAdViews(world), 1);
  bootstrap.reset();
  EXPECT_EQ(LiveAdViews(world), 0);
  Frame();
}

}  // namespace
}  // namespace platform::testing
