#pragma once

namespace engine {

// The shape of a tween's progress over time, by the usual easing names: "In" starts slowly,
// "Out" ends slowly, "InOut" does both. Back overshoots its end (Out) or its start (In).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InBack,
  OutBack,
  InOutBack,
};

// Eased progress for a linear progress `t` in [0, 1]. Every ease maps 0 to 0 and 1 to 1.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
