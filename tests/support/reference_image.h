#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image.h"

namespace engine::testing {

// Compares a rendered image with its committed reference PNG: they match when no channel of any
// pixel differs by more than 2. On a mismatch the rendered image is saved to the temp folder as
// "<reference name>_actual.png" and the failure names that file and the worst difference.
//
// With MATCHVAULT_WRITE_REFERENCE set in the environment, the rendered image becomes the new
// reference instead and the running test is marked skipped; call this last in the test.
inline ::testing::AssertionResult MatchesReferenceImage(const Image& actual,
                                                        const std::filesystem::path& reference) {
  std::string error;
  if (std::getenv("MATCHVAULT_WRITE_REFERENCE")) {
    if (!SavePng(actual, reference, &error))
      return ::testing::AssertionFailure() << "cannot write " << reference << ": " << error;
    [&] { GTEST_SKIP() << "wrote " << reference; }();
    return ::testing::AssertionSuccess();
  }
  const Image expected = LoadImageFile(reference, &error);
  if (expected.empty()) return ::testing::AssertionFailure() << error;
  if (expected.width != actual.width || expected.height != actual.height)
    return ::testing::AssertionFailure()
           << "rendered " << actual.width << "x" << actual.height << ", reference " << reference
           << " is " << expected.width << "x" << expected.height;

  int worst = 0, differing = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i) {
    const int d = std::abs(actual.pixels[i] - expected.pixels[i]);
    worst = std::max(worst, d);
    differing += d > 2;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const std::filesystem::path actualPath =
      std::filesystem::temp_directory_path() / (reference.stem().string() + "_actual.png");
  SavePng(actual, actualPath);
  return ::testing::AssertionFailure()
         << differing << " channels differ from " << reference << ", worst by " << worst
         << "; actual image in " << actualPath;
}

}  // namespace engine::testing
