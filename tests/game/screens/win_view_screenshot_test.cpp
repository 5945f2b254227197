#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image.h"
#include "game/screens/voq_win_view.h"
#include "popup_fixture.h"
#include "tests/support/reference_image.h"

namespace game::testing {
namespace {

const std::filesystem::path kReference =
    std::filesystem::path(MATCHVAULT_TEST_DATA) / "screens" / "win_view.png";

class WinViewScreenshotTest : public PopupTest {
 protected:
  WinViewScreenshotTest() : PopupTest(/*rendering=*/true) {}
};

// The win popup as a player sees it once videos are needed: the multiplied reward, the claim
// with its video marker and, after three seconds, the plain reward under "No, thanks".
TEST_F(WinViewScreenshotTest, MatchesTheReferenceRender) {
  SetWinTable(0, 3, false);
  VOQWinView* win = Open<VOQWinView>();
  ASSERT_NE(win, nullptr);
  // Long frames: each one is a full software render.
  for (int i = 0; i < 8; ++i) frames.Step(0.45);

  EXPECT_TRUE(engine::testing::MatchesReferenceImage(renderer.target(), kReference));
}

}  // namespace
}  // namespace game::testing
