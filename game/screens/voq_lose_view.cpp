/*
 * Offers a retry or a skip after a lost level and loads the chosen one when the popup closes. Both
 * buttons act only in phase Open and leave it before any ad starts, so a second tap is ignored.
 * Either route ends in Finish, which records the choice in loadNext_ and plays the closing
 * animation; Close then reads that choice. Only a failed skip video returns the phase to Open.
 */
#include "game/screens/voq_lose_view.h"

#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/play/game_ads.h"
#include "game/play/game_data.h"
#include "game/play/game_scene.h"
#include "game/screens/claim_pattern.h"
#include "game/screens/popup_parts.h"
#include "game/screens/screen_labels.h"
#include "game/ui/prefab_binder.h"
#include "sdk/analytics/analytics.h"

namespace game {

void VOQLoseView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                       ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  if (PrefabBinder* binder = Binder()) {
    retryButton_ = binder->SetButton("Button_Retry", [this] { OnRetryClicked(); });
    skipButton_ = binder->SetButton("Button_NextLevel", [this] { OnSkipClicked(); });
    animator_ = binder->GetObj<engine::Animator>("Animator_LoseView");
    // Decoration: bound so a layout without it is reported, never touched afterwards.
    binder->GetObj<engine::GameObject>("GameObj_Image_Icon");
    binder->GetObj<engine::GameObject>("GameObj_Image");
    binder->GetObj<engine::ui::Image>("Img_Image_TitleBg");
    PopupParts::CloseOnAnimationEnd(animator_, *this);
  }
  engine::SharedAudio().PlaySound("levelFail");
}

void VOQLoseView::OnRetryClicked() {
  if (phase_ != Phase::Open) return;
  engine::SharedAudio().PlaySound("click");
  VOQ::Analytics::Track("game_fail_replay", {"level", GameData::GetLevel()});
  phase_ = Phase::Closing;
  SetButtonsInteractable(false);
  if (GameAds::CanShowInterstitial()) {
    // The ad may call back after the view is gone, so the callback tests this watch before it
    // touches a member.
    const engine::Lifetime::Watch alive = lifetime_.watch();
    const GameAds::Callback retry = [this, alive] {
      if (alive) Finish(false);
    };
    // The same callback serves both outcomes: the retry goes on whether or not the interstitial
    // was shown.
    GameAds::PlayInterstitial(std::string(GameAds::kReplayIns), retry, retry);
    return;
  }
  Finish(false);
}

void VOQLoseView::OnSkipClicked() {
  if (phase_ != Phase::Open) return;
  engine::SharedAudio().PlaySound("click");
  VOQ::Analytics::Track("game_fail_skip", {"level", GameData::GetLevel()});
  phase_ = Phase::WatchingVideo;
  SetButtonsInteractable(false);
  const engine::Lifetime::Watch alive = lifetime_.watch();
  GameAds::PlayVideo(
      std::string(GameAds::kSkipLevelVideo),
      [this, alive] {
        // The watch is tested first because phase_ cannot be read once the view is gone. The phase
        // test then drops a result that comes after the video was already settled.
        if (!alive || phase_ != Phase::WatchingVideo) return;
        Finish(true);
      },
      [this, alive] {
        if (!alive || phase_ != Phase::WatchingVideo) return;
        // No level has been chosen yet, so the player can try the video again or retry instead.
        phase_ = Phase::Open;
        SetButtonsInteractable(true);
        ClaimPattern::ToastLoadAdFail();
      });
}

void VOQLoseView::SetButtonsInteractable(bool interactable) const {
  if (retryButton_) retryButton_->SetInteractable(interactable);
  if (skipButton_) skipButton_->SetInteractable(interactable);
}

void VOQLoseView::Finish(bool loadNext) {
  if (finished_) return;
  finished_ = true;
  phase_ = Phase::Closing;
  // Has to be set before the closing animation starts, since Close reads it.
  loadNext_ = loadNext;
  PopupParts::PlayClose(animator_, *this);
}

void VOQLoseView::Close() {
  // A repeated close returns here, so the level is not loaded twice. A close without a prior
  // choice finds loadNext_ false and reloads the same level.
  if (!IsOpen()) return;
  GGView::Close();
  if (GameScene* scene = GameScene::Instance()) scene->LoadLevel(loadNext_);
}

}  // namespace game
