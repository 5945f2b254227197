/*
 * Checks the simulated banner in two ways: the strip by its view and by the pixels drawn, and the
 * ad events by a listener that collects them. Both are attached to the simulated SDK in the
 * fixture's constructor, and the tests then create, show, hide and destroy a banner through the
 * SDK alone.
 */
#include "platform/ads/simulated_banner_strip.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/platform/ads/ad_overlay_fixture.h"

namespace platform::testing {
namespace {

// The banner events, as MAX delivers them from its thread.
class BannerEvents final : public VOQ::MaxBannerListener {
 public:
  void OnBannerLoaded(const std::string&, const VOQ::MaxAdInfo&) override { Add("loaded"); }
  void OnBannerLoadFailed(const std::string&, const VOQ::MaxErrorInfo&) override { Add("failed"); }
  void OnBannerClicked(const std::string&, const VOQ::MaxAdInfo&) override { Add("clicked"); }
  void OnBannerExpanded(const std::string&, const VOQ::MaxAdInfo&) override {}
  void OnBannerCollapsed(const std::string&, const VOQ::MaxAdInfo&) override {}
  void OnBannerRevenuePaid(const std::string&, const VOQ::MaxAdInfo&) override { Add("paid"); }

  std::vector<std::string> Taken() {
    // The list is handed over and emptied under the lock, so each call returns just the events
    // since the one before, and none is lost or seen twice.
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  void Add(const char* event) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(event);
  }
  std::mutex mutex_;
  std::vector<std::string> events_;
};

class BannerStripTest : public AdOverlayTest {
 protected:
  BannerStripTest() {
    max.SetBannerView(strip);
    max.SubscribeBanner(events);
  }
  void TearDown() override {
    // The view is detached and released first, because the base class then runs the last frame, in
    // which the strip's objects can go while the world's services still exist.
    max.SetBannerView(nullptr);
    strip.reset();
    AdOverlayTest::TearDown();
  }

  std::shared_ptr<SimulatedBannerStrip> strip =
      std::make_shared<SimulatedBannerStrip>(world, "AppLovin MAX");
  // Hides the base fixture's event system of the same name within this class and its tests.
  std::shared_ptr<BannerEvents> events = std::make_shared<BannerEvents>();
};

TEST_F(BannerStripTest, AShownBannerIsALabelledStripAtTheBottomCentre) {
  // The base fixture draws nothing by itself, and this test reads pixels back.
  render.emplace(world, renderer);
  ui.AttachTo(*render);
  max.CreateBanner("banner", VOQ::MaxBannerPosition::BottomCenter);
  Frame();
  EXPECT_EQ(strip->view(), nullptr) << "created, not yet shown";
  // Taken with no strip on screen, to compare with later. The row at 1240 is 40 pixels above the
  // bottom edge.
  const engine::Rgba8 before = renderer.target().At(360, 1240);

  max.ShowBanner("banner");
  Frame();
  ASSERT_NE(strip->view(), nullptr);
  const auto* label =
      strip->view()->Find("Image_Strip/TMP_Label")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(label->text(), "AppLovin MAX banner");
  const engine::Rgba8 centre = renderer.target().At(360, 1240);
  const engine::Rgba8 corner = renderer.target().At(10, 1240);
  const engine::Rgba8 above = renderer.target().At(360, 1100);
  EXPECT_GT(centre.r, 200) << "the strip is light";
  EXPECT_EQ(corner.r, before.r) << "it is centred, not full width";
  EXPECT_EQ(above.r, before.r) << "it sits at the bottom";

  max.HideBanner("banner");
  Frame();
  EXPECT_EQ(strip->view(), nullptr);
}

TEST_F(BannerStripTest, AShownBannerRefreshesWithPaidLoadsUntilDestroyed) {
  max.CreateBanner("banner", VOQ::MaxBannerPosition::BottomCenter);
  max.ShowBanner("banner");
  frames.Run(1.0 + kFrame);
  EXPECT_EQ(events->Taken(), (std::vector<std::string>{"loaded", "paid"}));
  max.HideBanner("banner");
  frames.Run(SimulatedMaxSdk::kBannerRefreshSeconds + 2.0);  // the wait, then the load
  EXPECT_EQ(events->Taken(), std::vector<std::string>{"loaded"}) << "hidden: a refresh, unpaid";
  max.DestroyBanner("banner");
  // Two whole refresh periods, so a refresh that outlived the banner would have time to show up.
  frames.Run(2 * SimulatedMaxSdk::kBannerRefreshSeconds);
  EXPECT_TRUE(events->Taken().empty());
  EXPECT_FALSE(max.BannerShown("banner"));
}

}  // namespace
}  // namespace platform::testing
