/*
 * Lets the cover's animation drive a level change: two named animation events are bound to the
 * view's methods, one swapping the board's background and one ending the view. Without an Animator
 * the view ends itself inside Init, skipping the background step.
 */
#include "game/screens/cut_scenes_view.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/ui/background_change.h"

namespace game {

void VOQCutScenesView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                            ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  engine::Animator* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!animator) {
    // Without its animation the cover would never end and the level never load.
    engine::LogError("VOQCutScenesView has no Animator; ending the transition at once");
    ShowEnd();
    return;
  }
  animator->AddEventListener("BackGroundChange", [this] { BackGroundChange(); });
  animator->AddEventListener("ShowEnd", [this] { ShowEnd(); });
}

void VOQCutScenesView::BackGroundChange() {
  const GameScene* scene = GameScene::Instance();
  if (scene && scene->backgroundChange) scene->backgroundChange->Change(GameData::GetLevel());
}

void VOQCutScenesView::ShowEnd() {
  if (ended_) return;
  // Set before the status goes out, so a handler that leads back here finds the view already
  // ended.
  ended_ = true;
  RaiseStatus(ViewStatus::BusinessCompleted);
  Close();
}

}  // namespace game
