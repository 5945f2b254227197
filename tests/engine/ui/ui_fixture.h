#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_system.h"
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui::testing {

// A world with input, UI and events on a 720x1280 screen, and one canvas.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    ui.SetScreenSize({720, 1280});
    canvasObject.AddComponent<RectTransform>();
    canvas = &canvasObject.AddComponent<Canvas>();
  }

  // Objects go before the fixtures' members do: a field's end-edit listener runs as it goes.
  void TearDown() override { world.ReplaceActiveScene("Empty"); }

  void Frame() { frames.Step(1.0 / 60.0); }
  // A press on one frame and the release on the next.
  void Tap(float x, float y) {
    input.InjectTap(x, y);
    Frame();
    Frame();
  }

  // A rect with fixed size, anchored at the parent's bottom-left, pivot bottom-left: its canvas
  // rect is (x, y, w, h) inside the parent.
  RectTransform& Element(const std::string& name, GameObject& parent, float x, float y, float w,
                         float h) {
    GameObject& o = world.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return rt;
  }
  Image& ImageAt(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
    return Element(name, parent, x, y, w, h).gameObject().AddComponent<Image>();
  }

  World world;
  InputSystem input{world};
  UiSystem ui{world};
  EventSystem events{world, input};
  SteppedFrames frames{world};
  GameObject& canvasObject = world.CreateObject("Canvas");
  Canvas* canvas = nullptr;
};

// Screen points (top-left origin) of a canvas point (bottom-left origin) on the 1280-high screen.
inline float ScreenY(float canvasY) {
  return 1280 - canvasY;
}

}  // namespace engine::ui::testing
