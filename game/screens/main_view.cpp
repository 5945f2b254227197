/*
 * Connects the start screen's play button to closing the view, once the base class has set the
 * view up.
 */
#include "game/screens/main_view.h"

#include <utility>

#include "engine/audio/audio_player.h"
#include "game/screens/screen_labels.h"
#include "game/ui/prefab_binder.h"

namespace game {

void VOQMainView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                       ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  if (PrefabBinder* binder = Binder())
    binder->SetButton("Button_Play", [this] { OnPlayClicked(); });
}

void VOQMainView::OnPlayClicked() {
  // Taps that arrive when the view is not open do nothing, so neither the sound nor the close
  // repeats.
  if (!IsOpen()) return;
  engine::SharedAudio().PlaySound("click");
  Close();
}

}  // namespace game
