/*
 * Shows the win popup with its single button and moves the game on to the next level. The tap only
 * tracks the event and starts the closing animation; the level is loaded in Close, after the base
 * class has closed the view.
 */
#include "game/screens/voq_normal_win_view.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/screens/popup_parts.h"
#include "game/screens/screen_labels.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {

void VOQNormalWinView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                            ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("levelSuccess");
  PrefabBinder* binder = Binder();
  if (!binder) return;
  binder->SetButton("Button_Claim", [this] { OnClaimClicked(); });
  animator_ = binder->GetObj<engine::Animator>("Animator_WinView");
  PopupParts::CloseOnAnimationEnd(animator_, *this);
}

void VOQNormalWinView::OnClaimClicked() {
  if (closing_) return;
  // Keeps a second tap during the closing animation from tracking the event twice.
  closing_ = true;
  engine::SharedAudio().PlaySound("click");
  VOQ::Analytics::Track("game_suc_adclick", {"level", GameData::GetLevel()});
  PopupParts::PlayClose(animator_, *this);
}

void VOQNormalWinView::Close() {
  // Lets only the first close load a level; a repeated one would skip ahead.
  if (!IsOpen()) return;
  GGView::Close();
  if (GameScene* scene = GameScene::Instance()) scene->LoadLevel(true);
}

}  // namespace game
