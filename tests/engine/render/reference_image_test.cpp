#include "tests/support/reference_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

// The comparison the reference-image tests rest on: it must fail on a real difference, or those
// tests pass whatever is drawn.
class ReferenceImageTest : public ::testing::Test {
 protected:
  ReferenceImageTest() { EXPECT_TRUE(SavePng(Image(4, 3, {100, 150, 200, 255}), reference)); }
  void SetUp() override {
    if (std::getenv("MATCHVAULT_WRITE_REFERENCE")) GTEST_SKIP() << "writing references";
  }
  ~ReferenceImageTest() override { std::filesystem::remove(ActualPath()); }
  std::filesystem::path ActualPath() const {
    return std::filesystem::temp_directory_path() / (reference.stem().string() + "_actual.png");
  }

  const test_support::TempFolder folder_{"reference-image"};
  // Named after the test: a mismatch saves "<name>_actual.png" to the system's temp folder, and
  // each test looks for its own there.
  const std::filesystem::path reference =
      folder_ /
      ("reference_image_test_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
};

TEST_F(ReferenceImageTest, DifferencesOfUpToTwoPerChannelMatch) {
  Image actual(4, 3, {100, 150, 200, 255});
  actual.Set(3, 2, {102, 148, 200, 253});
  EXPECT_TRUE(MatchesReferenceImage(actual, reference));
  EXPECT_FALSE(std::filesystem::exists(ActualPath()));
}

TEST_F(ReferenceImageTest, ALargerDifferenceFailsAndSavesTheActualImage) {
  Image actual(4, 3, {100, 150, 200, 255});
  actual.Set(1, 1, {100, 157, 203, 255});
  const ::testing::AssertionResult result = MatchesReferenceImage(actual, reference);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("2 channels differ"), std::string::npos)
      << result.message();
  EXPECT_NE(std::string(result.message()).find("worst by 7"), std::string::npos)
      << result.message();
  const Image saved = LoadImageFile(ActualPath());
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.At(1, 1), (Rgba8{100, 157, 203, 255}));
}

TEST_F(ReferenceImageTest, AnotherSizeOrAMissingReferenceFails) {
  EXPECT_FALSE(MatchesReferenceImage(Image(3, 4, {100, 150, 200, 255}), reference));
  EXPECT_FALSE(MatchesReferenceImage(Image(4, 3, {100, 150, 200, 255}),
                                     reference.parent_path() / "no_such_reference.png"));
}

}  // namespace
}  // namespace engine::testing
