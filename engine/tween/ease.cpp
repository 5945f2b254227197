/*
 * Maps linear progress to eased progress with plain formulas and no stored state. Both ends are
 * answered before the switch, and the power eases share three helpers that differ just in their
 * exponent.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// The overshoot of the Back eases: about 10% past the end.
constexpr float kBack = 1.70158f;
// Each InOut half is drawn at half height. The larger constant dips about 20% before halving,
// which leaves about 10% again.
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int exponent) {
  float result = 1;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}

float InPower(float t, int exponent) {
  return Power(t, exponent);
}

float OutPower(float t, int exponent) {
  // The In curve turned around: at t = 0.25 and exponent 2 this gives 1 - 0.5625 = 0.4375.
  return 1 - Power(1 - t, exponent);
}

float InOutPower(float t, int exponent) {
  // Both halves reach 0.5 at the middle, so the curve has no jump there.
  if (t < 0.5f) return Power(2 * t, exponent) / 2;
  return 1 - Power(2 - 2 * t, exponent) / 2;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // The ends are exact for every ease, so a tween lands precisely on its target.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      // Shifted progress runs from -1 to 0. At t = 0.5 the result is about 1.088, already past the
      // end.
      const float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      const float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      const float v = u - 2;
      return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
  }
  return t;
}

}  // namespace engine
