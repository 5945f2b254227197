#pragma once

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace engine {

// The root of a UI tree drawn in screen space after the world. Canvases draw in the order of
// their `sortingOrder` (lower first); UI elements below one submit their quads with
// `Order(layer, order)`. Canvas units are pixels with the origin at the screen's bottom-left.
class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  DrawOrder Order(int layer = 0, int order = 0) const {
    return {DrawOrder::Space::Ui, sortingOrder_, layer, order};
  }
  // The canvas camera: the screen of the world's render system (720x1280 without one).
  OrthoProjection Projection() const;

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
