#pragma once

namespace engine {

// Something whose opacity a fade tween can drive: a component on a scene object (a sprite, an
// image, a text, a canvas group). The fade finds it on its object at each step, so removing the
// component mid-fade is safe.
class FadeTarget {
 public:
  virtual ~FadeTarget() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
