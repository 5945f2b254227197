#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "engine/render/software_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hole_filter.h"
#include "engine/ui/toggle.h"
#include "tests/support/allocation_counter.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

// A busy screen of 60 elements: buttons, sliced panels, fills, toggles under canvas groups and
// a mask with a hole, on two canvases, drawn by the software renderer while the pointer moves
// across it and presses.
class SteadyFrameTest : public UiTest {
 protected:
  SteadyFrameTest() {
    GameObject& popup = world.CreateObject("Popup");
    popup.AddComponent<RectTransform>();
    popup.AddComponent<Canvas>().SetSortingOrder(10);
    popup.AddComponent<CanvasGroup>().SetAlpha(.9f);
    const Sprite sprite{0, {0, 0, 1, 1}, {.5f, .5f}, 100};
    for (int i = 0; i < 20; ++i) {
      Image& image = ImageAt("Button" + std::to_string(i), canvasObject, 30.0f * i, 100, 30, 60);
      image.gameObject().AddComponent<Button>().AddClickListener([this] { ++clicks; });
    }
    for (int i = 0; i < 20; ++i) {
      Image& panel = ImageAt("Panel" + std::to_string(i), popup, 35.0f * i, 400, 35, 80);
      panel.SetSprite(sprite);
      panel.SetType(Image::Type::Sliced);
    }
    for (int i = 0; i < 10; ++i) {
      Image& fill = ImageAt("Fill" + std::to_string(i), canvasObject, 70.0f * i, 700, 60, 20);
      fill.SetType(Image::Type::Filled);
      fill.SetFillAmount(i / 10.0f);
    }
    for (int i = 0; i < 9; ++i) {
      GameObject& holder =
          ImageAt("Toggle" + std::to_string(i), popup, 80.0f * i, 900, 70, 70).gameObject();
      holder.AddComponent<CanvasGroup>();
      holder.AddComponent<Toggle>();
    }
    Image& mask = ImageAt("Mask", popup, 0, 0, 720, 1280);
    mask.SetColor({0, 0, 0, .5f});
    mask.gameObject().AddComponent<HoleFilter>().SetHoleRect({0, 0, 720, 1000});
  }

  // A frame in which the pointer moves across the rows (entering and leaving elements), and
  // every eighth frame taps a button.
  void BusyFrame(int i) {
    if (i % 8 == 0) {
      input.InjectTap(30.0f * ((i / 8) % 20) + 15, ScreenY(130));
    } else {
      input.InjectMove(static_cast<float>((i * 37) % 700),
                       ScreenY(static_cast<float>(100 + (i * 53) % 900)));
    }
    Frame();
  }

  // A small target keeps the test quick; the layout stays on the 720x1280 screen.
  SoftwareRenderer renderer{90, 160};
  RenderSystem render{world, renderer};
  int clicks = 0;
};

TEST_F(SteadyFrameTest, ABusyFrameOfSixtyElementsDoesNotAllocate) {
  ui.AttachTo(render);
  for (int i = 0; i < 32; ++i) BusyFrame(i);  // warm-up: every path once
  size_t allocations = 0;
  {
    engine::testing::AllocationCounter counter;
    for (int i = 32; i < 96; ++i) BusyFrame(i);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(clicks, 0);                      // the frames did reach the buttons
  EXPECT_GE(render.lastFrame().quads, 59u);  // the empty fill draws nothing
}

}  // namespace
}  // namespace engine::ui::testing
