/*
 * Checks EvaluateEase, which turns progress t into an eased fraction, by calling it directly
 * without any tween system. A table of known points feeds one parameterized test, while two plain
 * tests sweep lists of eases for exact ends and for symmetry.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseAtKnownPoints, MatchesTheCurve) {
  const EaseCase& c = GetParam();
  // The expected values are rounded decimals, so a small tolerance is needed. InOutQuad at 0.75,
  // for example, is 1 - 0.5 * 0.5 / 2 = 0.875.
  EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAtKnownPoints,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.75f, 0.984375f},
        // Back goes past its ends by the usual overshoot of 1.70158.
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}));

// Kept by hand: an ease has its end values checked below once it is listed here.
constexpr Ease kAllEases[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                              Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic,   Ease::InOutCubic, Ease::InQuint,   Ease::OutQuint,
                              Ease::InOutQuint, Ease::InBack,     Ease::OutBack,   Ease::InOutBack};

TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(EvaluateEase(ease, 0), 0.0f);
    // Compared without tolerance, because a tween that ends on 0.99999 would miss its target
    // value.
    EXPECT_EQ(EvaluateEase(ease, 1), 1.0f);
    // Progress outside [0, 1] is held at the ends.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
  }
}

TEST(Ease, InOutEasesAreSymmetricAroundTheMiddle) {
  for (Ease ease :
       {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuint, Ease::InOutBack}) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Pairs a point in the first half with its mirror in the second: 0.35 goes with 0.65, and the
    // two results must add up to 1.
    for (float t : {0.1f, 0.2f, 0.35f, 0.45f})
      EXPECT_NEAR(EvaluateEase(ease, t) + EvaluateEase(ease, 1 - t), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
