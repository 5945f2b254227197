#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image.h"
#include "game/screens/voq_win_view.h"
#include "popup_fixture.h"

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

  if (std::getenv("MATCHVAULT_WRITE_REFERENCE")) {
    ASSERT_TRUE(renderer.SaveScreenshot(kReference));
    GTEST_SKIP() << "wrote " << kReference;
  }
  std::string error;
  const engine::Image expected = engine::LoadImageFile(kReference, &error);
  ASSERT_FALSE(expected.empty()) << error;
  const engine::Image& actual = renderer.target();
  ASSERT_EQ(expected.width, actual.width);
  ASSERT_EQ(expected.height, actual.height);
  int differing = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i)
    differing += std::abs(actual.pixels[i] - expected.pixels[i]) > 2;
  const auto actualPath = std::filesystem::temp_directory_path() / "win_view_actual.png";
  if (differing > 0) renderer.SaveScreenshot(actualPath);
  EXPECT_EQ(differing, 0) << "actual image in " << actualPath;
}

}  // namespace
}  // namespace game::testing
