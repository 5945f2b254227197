// Typed text from outside (window text events) into a focused input field with a character
// limit: the field must always hold valid UTF-8 within the limit, whatever bytes arrive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace {

// Counts code points; -1 when the text is not valid UTF-8.
long CountUtf8(std::string_view s) {
  long count = 0;
  for (size_t i = 0; i < s.size(); ++count) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t length = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
    if (length == 0 || i + length > s.size()) return -1;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
    i += length;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using namespace engine;
  World world;
  InputSystem input(world);
  ui::UiSystem system(world);
  ui::EventSystem events(world, input);
  SteppedFrames frames(world);
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& object = world.CreateObject("Field", &canvas);
  object.AddComponent<ui::Image>();
  auto& field = object.AddComponent<ui::InputField>();
  const int limit = data[0] % 16;
  field.SetCharacterLimit(limit);
  field.ActivateInputField();

  // 0x08 is a backspace, 0x00 ends a frame; everything else is typed as it comes.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0x08 && bytes[i] != 0) continue;
    input.InjectText(bytes.substr(start, i - start));
    if (bytes[i] == 0x08) input.InjectBackspace();
    if (bytes[i] == 0) frames.Step(1.0 / 60.0);
    start = i + 1;
  }
  input.InjectText(bytes.substr(start));
  frames.Step(1.0 / 60.0);
  const long count = CountUtf8(field.text());
  if (count < 0 || (limit > 0 && count > limit)) std::abort();
  return 0;
}
