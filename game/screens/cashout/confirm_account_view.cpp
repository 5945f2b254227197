/*
 * Fills a popup from the selected type's stored account and turns its two buttons into a single
 * status for the handler. Init reads WithdrawManager once, so an account changed later does not
 * show in an open popup. Both buttons end in Answer, which lets only the first click through.
 */
#include "game/screens/cashout/confirm_account_view.h"

#include <utility>

#include "engine/audio/audio_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/cashout/withdraw_manager.h"
#include "game/screens/screen_labels.h"
#include "game/ui/prefab_binder.h"

namespace game {

void ConfirmAccountView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                              ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  engine::SharedAudio().PlaySound("popup");
  PrefabBinder* binder = Binder();
  if (!binder) return;
  binder->SetButton("Button_Submit", [this] { Answer(ViewStatus::BusinessCompleted, "click"); });
  binder->SetButton("Button_Cancel", [this] { Answer(ViewStatus::BusinessFailed, "clickClose"); });

  const std::shared_ptr<WithdrawManager> manager = WithdrawManager::Instance();
  const WithdrawType type = manager->GetSelectedType();
  if (auto* picture = binder->GetObj<engine::ui::Image>("Image_Type")) {
    if (const engine::Sprite* sprite = manager->GetCardSprite(type))
      picture->SetSprite(*sprite);
    else
      picture->ClearSprite();
  }
  // Only Pix shows the holder's name, so its background is 120 taller (750 against 630); the width
  // stays as laid out.
  const bool pix = type == WithdrawType::Pix;
  if (auto* background = binder->GetObj<engine::ui::RectTransform>("RecTrans_Image_Bg"))
    background->SetSizeDelta({background->sizeDelta().x, pix ? kHeightPix : kHeight});
  if (auto* nameRow = binder->GetObj<engine::GameObject>("GameObj_Name")) nameRow->SetActive(pix);
  // With no account stored for the type, both texts keep what the layout wrote.
  if (const std::shared_ptr<AccountInfo> account = manager->GetAccount(type)) {
    binder->SetText("Text_Name", account->name);
    binder->SetText("Text_Account", account->account);
  }
}

void ConfirmAccountView::Answer(ViewStatus status, const char* sound) {
  if (answered_) return;
  // Set before the status goes out, so a second click, or a handler that leads back here, cannot
  // report twice. The status is raised ahead of Close, while the view is still open.
  answered_ = true;
  engine::SharedAudio().PlaySound(sound);
  RaiseStatus(status);
  Close();
}

}  // namespace game
