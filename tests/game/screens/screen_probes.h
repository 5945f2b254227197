#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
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

// Texts of the toasts now open on `toasts`.
inline std::vector<std::string> ToastTexts(const ViewRoot& toasts) {
  std::vector<std::string> texts;
  for (GGView* view : toasts.OpenViews())
    if (auto* toast = dynamic_cast<VOQToastView*>(view); toast && toast->contentText())
      texts.push_back(toast->contentText()->text());
  return texts;
}

}  // namespace game::testing
