#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image.h"
#include "game/screens/voq_collect_cash_chess_view.h"
#include "game/screens/voq_collect_cash_view.h"
#include "game/screens/voq_collect_chest_view.h"
#include "game/screens/voq_wheel_view.h"
#include "popup_fixture.h"
#include "tests/support/reference_image.h"

namespace game::testing {
namespace {

std::filesystem::path Reference(const char* name) {
  return std::filesystem::path(MATCHVAULT_TEST_DATA) / "screens" / name;
}

class RewardPopupsScreenshotTest : public PopupTest {
 protected:
  RewardPopupsScreenshotTest() : PopupTest(/*rendering=*/true) {
    SetRewardTables(/*videoFree=*/0, /*insSwitch=*/false, {2, 3, 5, 3, 2});
  }
  // Long frames: each one is a full software render.
  void Settle(int frameCount) {
    for (int i = 0; i < frameCount; ++i) frames.Step(0.45);
  }
};

// The chest once videos are needed: the pointer stopped by the claim over the x5 cell, the
// claim with its video marker and the close under it.
TEST_F(RewardPopupsScreenshotTest, TheChestPopupMatchesTheReferenceRender) {
  ASSERT_NE(Open<VOQCollectChestView>(), nullptr);
  Settle(8);
  EXPECT_TRUE(engine::testing::MatchesReferenceImage(renderer.target(),
                                                     Reference("collect_chest_view.png")));
}

TEST_F(RewardPopupsScreenshotTest, TheCashTilePopupMatchesTheReferenceRender) {
  ASSERT_NE(Open<VOQCollectCashChessView>(), nullptr);
  Settle(8);
  EXPECT_TRUE(engine::testing::MatchesReferenceImage(renderer.target(),
                                                     Reference("collect_cash_chess_view.png")));
}

TEST_F(RewardPopupsScreenshotTest, TheWheelsCashCollectMatchesTheReferenceRender) {
  layers->popups.AddView<VOQCollectCashView>([](VOQCollectCashView& view) { view.InitView(5); });
  Settle(3);
  EXPECT_TRUE(engine::testing::MatchesReferenceImage(renderer.target(),
                                                     Reference("collect_cash_view.png")));
}

// The wheel with the slot values in configuration order, each upright once under the marker.
TEST_F(RewardPopupsScreenshotTest, TheLuckyWheelMatchesTheReferenceRender) {
  WheelConfig wheel;
  const int values[] = {1, 2, 5, 10, 3, 20, 50};
  for (int i = 0; i < 7; ++i) wheel.wheelItemConfig.push_back({i + 1, 10, values[i]});
  GameConfigSections::Set(std::nullopt, std::nullopt, wheel);
  ASSERT_NE(Open<VOQWheelView>(), nullptr);
  Settle(3);
  EXPECT_TRUE(
      engine::testing::MatchesReferenceImage(renderer.target(), Reference("wheel_view.png")));
}

}  // namespace
}  // namespace game::testing
