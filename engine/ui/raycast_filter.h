#pragma once

#include "engine/math/vec.h"

namespace engine {
struct OrthoProjection;
}

namespace engine::ui {

// Implemented by a component beside (or above) a raycast target to refine where it takes the
// pointer: false lets the pointer through at that point. `screenPoint` is in screen pixels
// (top-left origin); `canvasCamera` maps it into canvas pixels.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screenPoint,
                                      const OrthoProjection& canvasCamera) const = 0;
};

}  // namespace engine::ui
