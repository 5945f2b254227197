#pragma once

#include "engine/math/vec.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class World;
}

namespace engine::ui {

// The screen the world's canvases cover, in pixels: the UI system's setting, else the render
// system's target, else the 720x1280 portrait screen.
Vec2 ScreenSize(const World& world);
// The part of the screen clear of notches and rounded corners, in canvas pixels (bottom-left
// origin): the UI system's setting, else the whole screen.
UiRect SafeArea(const World& world);

// The anchors that make a rectangle directly under a canvas cover exactly the safe area.
struct Anchors {
  Vec2 min, max;
};
Anchors SafeAreaAnchors(UiRect safeArea, Vec2 screenSize);

}  // namespace engine::ui
