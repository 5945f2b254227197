#pragma once

#include "engine/math/vec.h"

namespace app {

// A rectangle of the window, in window units, top-left origin.
struct WindowRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The window size that shows a `screen`-sized portrait screen within a display's usable area:
// the screen's own size when it fits, else shrunk keeping its aspect ratio. Whole units, at
// least 1 each way.
engine::Vec2 WindowSizeFor(engine::Vec2 screen, engine::Vec2 usable);

// The largest rectangle with the screen's aspect ratio centred in the window (bars on the
// sides or at the top and bottom fill the rest).
WindowRect Letterbox(engine::Vec2 screen, engine::Vec2 window);

// A window point as a screen pixel, through the letterbox; points on a bar land on the
// nearest screen edge.
engine::Vec2 WindowToScreen(engine::Vec2 point, engine::Vec2 screen, const WindowRect& shown);

}  // namespace app
