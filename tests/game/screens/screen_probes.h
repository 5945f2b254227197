#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/toast_view.h"
#include "game/ui/view_layers.h"

namespace game::testing {

// How many times the shared audio player was asked for sound `name`.
inline int SoundCount(const std::string& name) {
  int count = 0;
  for (const engine::AudioRequest& r : engine::SharedAudio().Requests())
    count += r.kind == engine::AudioRequestKind::Sound && r.name == name;
  return count;
}

// The screen pixel (top-left origin, 720x1280) at the middle of a control, where a finger taps
// it; the top-left corner when the control has no rectangle.
inline engine::Vec2 ScreenPointOf(const engine::Component& control) {
  const auto* rect = control.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return {};
  const engine::Vec2 centre = rect->CanvasRect().center();
  return {centre.x, 1280 - centre.y};
}

// Texts of the toasts now open on `toasts`.
inline std::vector<std::string> ToastTexts(const ViewRoot& toasts) {
  std::vector<std::string> texts;
  for (GGView* view : toasts.OpenViews())
    if (auto* toast = dynamic_cast<VOQToastView*>(view); toast && toast->contentText())
      texts.push_back(toast->contentText()->text());
  return texts;
}

}  // namespace game::testing
