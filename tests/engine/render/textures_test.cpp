/*
 * Writes small PNGs into a temporary folder and loads them back through LoadImageFile and
 * Textures. The tests check that pixels survive, that a repeated path yields the same sprite, and
 * that a refused path returns null with one logged error. The fixture creates the sprites
 * subfolder first, since the tests save into it or use it as the texture root.
 */
#include "engine/render/textures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log.h"
#include "engine/render/software_renderer.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

class TexturesTest : public ::testing::Test {
 protected:
  TexturesTest() { std::filesystem::create_directories(root / "sprites"); }

  const test_support::TempFolder folder_{"render-textures"};
  const std::filesystem::path root = folder_.path();
};

TEST_F(TexturesTest, PngRoundTripsExactlyAndLoadsOnce) {
  Image image(3, 2, {10, 20, 30, 255});
  // Alpha 0 with a real colour: a save that dropped the colour of transparent pixels would fail
  // the comparison below.
  image.Set(2, 1, {200, 100, 50, 0});
  image.Set(0, 1, {1, 2, 3, 128});
  std::string error;
  ASSERT_TRUE(SavePng(image, root / "sprites" / "tile.png", &error)) << error;
  EXPECT_EQ(LoadImageFile(root / "sprites" / "tile.png").pixels, image.pixels);

  SoftwareRenderer renderer(4, 4);
  Textures textures(renderer, root);
  const Sprite* sprite = textures.Load("sprites/tile.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->region, (PixelRect{0, 0, 3, 2}));
  EXPECT_EQ(renderer.TextureBounds(sprite->texture), (PixelRect{0, 0, 3, 2}));
  EXPECT_EQ(textures.Load("sprites/tile.png"), sprite);
  EXPECT_EQ(textures.size(), 1u);
}

TEST_F(TexturesTest, RefusesPathsOutsideTheRootAndReportsMissingFiles) {
  Image image(1, 1, {1, 1, 1, 255});
  // This file exists one level above the texture root, so the paths that climb to it must fail for
  // where they point, not for being missing.
  ASSERT_TRUE(SavePng(image, root / "outside.png"));
  SoftwareRenderer renderer(4, 4);
  Textures textures(renderer, root / "sprites");
  ScopedLogCapture log;
  for (const char* path : {"../outside.png", "/etc/passwd", "a/../../outside.png", "", "nope.png"})
    EXPECT_EQ(textures.Load(path), nullptr) << path;
  EXPECT_EQ(log.Count(LogLevel::Error), 5u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nope.png"));
  EXPECT_EQ(textures.size(), 0u);
}

TEST_F(TexturesTest, SavingAnEmptyImageFails) {
  std::string error;
  EXPECT_FALSE(SavePng(Image(), root / "empty.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SavePng(Image(1, 1), root / "no" / "such" / "dir.png", &error));
}

}  // namespace
}  // namespace engine
