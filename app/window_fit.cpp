/*
 * Fits a fixed-size screen into a display or window by one scale, the smaller of the two axis
 * ratios, and maps window points back through that fit.
 */
#include "app/window_fit.h"

#include <algorithm>
#include <cmath>

namespace app {

engine::Vec2 WindowSizeFor(engine::Vec2 screen, engine::Vec2 usable) {
  // A 720x1280 screen in 1920x1040 takes min(1, 2.67, 0.8125) and becomes 585x1040.
  const float scale = std::min({1.0f, usable.x / screen.x, usable.y / screen.y});
  return {std::max(1.0f, std::floor(screen.x * scale)),
          std::max(1.0f, std::floor(screen.y * scale))};
}

WindowRect Letterbox(engine::Vec2 screen, engine::Vec2 window) {
  const float scale = std::min(window.x / screen.x, window.y / screen.y);
  const float width = screen.x * scale, height = screen.y * scale;
  return {(window.x - width) / 2, (window.y - height) / 2, width, height};
}

engine::Vec2 WindowToScreen(engine::Vec2 point, engine::Vec2 screen, const WindowRect& shown) {
  // An empty rectangle would mean dividing by zero below.
  if (shown.width <= 0 || shown.height <= 0) return {0, 0};
  const float x = (point.x - shown.x) * screen.x / shown.width;
  const float y = (point.y - shown.y) * screen.y / shown.height;
  return {std::clamp(x, 0.0f, screen.x - 1), std::clamp(y, 0.0f, screen.y - 1)};
}

}  // namespace app
